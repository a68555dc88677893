/*
 * Registers the cockpit marker that RCCCamManager looks for on the car.
 */
#include "game/camera/RCCCockpitCamera.h"

#include "platform/core/Registry.h"

namespace game::camera {

LIMO_COMPONENT(RCCCockpitCamera) {}

}  // namespace game::camera
