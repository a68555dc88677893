/*
 * Turns its object to face the player's position on every update; with no player the rotation is
 * left alone.
 */
#include "game/camera/RCCChildFixedCam.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace game::camera {

void RCCChildFixedCam::update() {
  if (platform::SceneObject* p = player.get()) transform().lookAt(p->transform().position());
}

LIMO_COMPONENT(RCCChildFixedCam) { type.field("player", &RCCChildFixedCam::player); }

}  // namespace game::camera
