/*
 * Eases the camera's heading and height toward the target's, then sets it at the full distance
 * behind that heading. The distance itself is not eased.
 */
#include "game/camera/SmoothFollow.h"

#include "game/camera/CameraAngles.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::camera {

using platform::Vec3;

void SmoothFollow::lateUpdate() {
  platform::SceneObject* t = target.get();
  if (!t) return;
  float dt = world().time().deltaTime();
  const platform::Transform& tt = t->transform();
  Vec3 targetPos = tt.position();
  // The present yaw is the starting point, so the easing carries over between frames: 0.02 s at
  // rate 3 covers 0.06 of the remaining angle.
  float heading = lerpAngle(transform().eulerAngles().y, tt.eulerAngles().y, rotationDamping * dt);
  float y = lerpClamped(transform().position().y, targetPos.y + height, heightDamping * dt);
  Vec3 pos = targetPos - (platform::Quat::euler(0, heading, 0) * Vec3::forward()) * distance;
  // Replaces the target's own height, which the level offset left in `pos`.
  pos.y = y;
  transform().setPosition(pos);
  transform().lookAt(targetPos);
}

LIMO_COMPONENT(SmoothFollow) {
  type.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("rotationDamping", &SmoothFollow::rotationDamping);
}

}  // namespace game::camera
