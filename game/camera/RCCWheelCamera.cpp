/*
 * Registers a type with no fields, which serves only as a marker.
 */
#include "game/camera/RCCWheelCamera.h"

#include "platform/core/Registry.h"

namespace game::camera {

LIMO_COMPONENT(RCCWheelCamera) {}

}  // namespace game::camera
