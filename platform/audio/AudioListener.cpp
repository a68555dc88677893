/*
 * Registers the listener component, which adds no fields or operations.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Registry.h"

namespace platform::audio {

LIMO_COMPONENT(AudioListener) {}

}  // namespace platform::audio
