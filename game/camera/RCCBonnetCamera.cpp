/*
 * Registers the bonnet marker; it has no fields to list.
 */
#include "game/camera/RCCBonnetCamera.h"

#include "platform/core/Registry.h"

namespace game::camera {

LIMO_COMPONENT(RCCBonnetCamera) {}

}  // namespace game::camera
