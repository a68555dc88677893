/*
 * Hangs the camera over its target in lateUpdate, copying the target's yaw and roll.
 */
#include "game/camera/TopViewCameraScript.h"

#include "game/camera/CarMarkers.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::camera {

void TopViewCameraScript::start() {
  // Without a marker the target given by the scene stays.
  if (platform::SceneObject* com = findCarMarker(world(), "COM", "TopViewCameraScript")) target = com;
}

void TopViewCameraScript::onEnable() { m_transform = &transform(); }

void TopViewCameraScript::lateUpdate() {
  platform::SceneObject* t = target.get();
  // Both the target and the transform taken in onEnable are needed.
  if (!t || !m_transform) return;
  const platform::Transform& tt = t->transform();
  m_transform->setPosition(tt.position() + platform::Vec3{0, distance, 0});
  platform::Vec3 e = tt.eulerAngles();
  // A pitch of 90 degrees points the view straight down, whatever the car's own pitch.
  m_transform->setEulerAngles({90, e.y, e.z});
}

LIMO_COMPONENT(TopViewCameraScript) {
  type.field("distance", &TopViewCameraScript::distance).field("target", &TopViewCameraScript::target);
}

}  // namespace game::camera
