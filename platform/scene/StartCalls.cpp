/*
 * Registers the component's call list as a field named "calls".
 */
#include "platform/scene/StartCalls.h"

#include "platform/core/Registry.h"

namespace platform::scene {

LIMO_COMPONENT(StartCalls) { type.field("calls", &StartCalls::calls); }

}  // namespace platform::scene
