#pragma once
// The chase view: keeps the camera `distance` behind and `height` above the car, turning
// toward the car's direction of travel (or its heading) with damping, and looking at a point
// a little above it. Placed after all frame updates, once the car has moved.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::camera {

class CamSmoothFollowScript : public platform::Component {
 public:
  /// Horizontal distance behind the target, metres.
  float distance = 10;
  /// Height above the target, metres.
  float height = 5;
  /// The camera looks at the target raised by height · viewHeightRatio.
  float viewHeightRatio = 0.5f;
  /// Rate of the height interpolation, per second.
  float heightDamping = 2;
  /// Rate of the heading interpolation, per second.
  float rotationDamping = 3;
  /// Head along the direction of travel rather than the target's heading.
  bool followVelocity = true;
  /// Rate at which the smoothed travel velocity follows the measured one, per second.
  float velocityDamping = 5;
  /// What is followed (the car's "COM" marker, or the car itself when the manager sets it).
  platform::ObjectRef target;

  /// Takes the car's "COM" marker as the target.
  void start() override;
  /// Re-seeds the smoothing from the target.
  void onEnable() override;
  /// Places and turns the camera.
  void lateUpdate() override;

  /// Seeds the smoothing state from the target: its position, its forward · 2 as the travel
  /// velocity, its heading as the wanted heading. Does nothing without a target.
  void ResetSmoothFollow();

  /// Smoothing state, for tests: target position at the previous frame, smoothed horizontal
  /// travel velocity (m/s) and wanted heading (degrees).
  platform::Vec3 smoothLastPos() const { return m_smoothLastPos; }
  platform::Vec3 smoothVelocity() const { return m_smoothVelocity; }
  float smoothTargetAngle() const { return m_smoothTargetAngle; }

 private:
  platform::Vec3 m_smoothLastPos{};
  platform::Vec3 m_smoothVelocity{};
  float m_smoothTargetAngle = 0;
  platform::Transform* m_transform = nullptr;
  // The target the smoothing was last seeded from: a new one is seeded before it is measured,
  // so the first frame does not read a jump from the origin as travel.
  platform::ObjectRef seededFrom_;
};

}  // namespace game::camera
