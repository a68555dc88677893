/*
 * Trails a target by rebuilding the camera's pose in late update from the target's position, a
 * wanted heading and the camera's own current yaw and height. The travel velocity is measured from
 * the change in target position between frames, smoothed, and turned into the wanted heading.
 * onEnable has to store the transform before lateUpdate can act, and a change of target reseeds
 * the state first.
 */
#include "game/camera/CamSmoothFollowScript.h"

#include <cmath>

#include "game/camera/CameraAngles.h"
#include "game/camera/CarMarkers.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::camera {

using platform::Vec3;

void CamSmoothFollowScript::start() {
  // The camera manager also assigns the target in its own start; whichever runs later wins.
  if (platform::SceneObject* com = findCarMarker(world(), "COM", "CamSmoothFollowScript")) target = com;
}

void CamSmoothFollowScript::onEnable() {
  m_transform = &transform();
  ResetSmoothFollow();
}

void CamSmoothFollowScript::ResetSmoothFollow() {
  platform::SceneObject* t = target.get();
  if (!t) return;
  seededFrom_ = target;
  m_smoothLastPos = t->transform().position();
  m_smoothVelocity = t->transform().forward() * 2.0f;
  m_smoothTargetAngle = t->transform().eulerAngles().y;
}

void CamSmoothFollowScript::lateUpdate() {
  platform::SceneObject* t = target.get();
  if (!t || !m_transform) return;
  float dt = world().time().deltaTime();
  if (dt <= 0) return;
  // A fresh seed makes the last position equal to the present one, so the velocity measured below
  // is zero and the seeded heading holds for this frame.
  if (!(seededFrom_ == target)) ResetSmoothFollow();
  const platform::Transform& tt = t->transform();
  Vec3 targetPos = tt.position();

  Vec3 v = (targetPos - m_smoothLastPos) / dt;
  m_smoothLastPos = targetPos;
  v.y = 0;
  // At 1 m/s or less the wanted heading stays, so the camera does not swing round a car that
  // stands or creeps.
  if (v.length() > 1.0f) {
    // With the default damping of 5 and a frame of 0.02 s this closes 10% of the gap; the clamp
    // keeps a long frame from overshooting.
    m_smoothVelocity += (v - m_smoothVelocity) * clamp01(velocityDamping * dt);
    m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * platform::kRadToDeg;
  }
  if (!followVelocity) m_smoothTargetAngle = tt.eulerAngles().y;

  // The shorter arc matters at the wrap: from 350 toward 10 degrees the difference is +20, and 3 *
  // 0.02 of it gives 351.2.
  float heading = lerpAngle(m_transform->eulerAngles().y, m_smoothTargetAngle, rotationDamping * dt);
  float y = lerpClamped(m_transform->position().y, targetPos.y + height, heightDamping * dt);

  // Distance is not damped: the camera sits exactly this far behind on x and z, and only its yaw
  // and height lag.
  Vec3 pos = targetPos - (platform::Quat::euler(0, heading, 0) * Vec3::forward()) * distance;
  pos.y = y;
  m_transform->setPosition(pos);
  m_transform->lookAt(targetPos + Vec3::up() * (height * viewHeightRatio));
}

LIMO_COMPONENT(CamSmoothFollowScript) {
  type.field("distance", &CamSmoothFollowScript::distance)
      .field("height", &CamSmoothFollowScript::height)
      .field("viewHeightRatio", &CamSmoothFollowScript::viewHeightRatio)
      .field("heightDamping", &CamSmoothFollowScript::heightDamping)
      .field("rotationDamping", &CamSmoothFollowScript::rotationDamping)
      .field("followVelocity", &CamSmoothFollowScript::followVelocity)
      .field("velocityDamping", &CamSmoothFollowScript::velocityDamping)
      .field("target", &CamSmoothFollowScript::target)
      .op("ResetSmoothFollow", &CamSmoothFollowScript::ResetSmoothFollow);
}

}  // namespace game::camera
