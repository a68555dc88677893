#pragma once
// A vehicle camera that takes its yaw and pitch from its pose at start and would follow a
// target; no scene or code assigns one, so after its start it stays where the scene put it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::camera {

class VehicleCamera : public platform::Component {
 public:
  /// Remembers its own transform, yaw and pitch; a rigid body on it stops turning.
  void start() override;
  /// Does nothing while `target` is unset.
  void lateUpdate() override;

  /// Folds one turn out of `angle` (below −360 or above 360), then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  // Run-time state, none of it set by the scenes. (Public so that the unused members of this
  // idle camera do not read as dead private fields.)
  /// What it would follow; never assigned.
  platform::ObjectRef target;
  /// Its own transform, taken at start.
  platform::Transform* myTransform = nullptr;
  /// Height of the look-at point above the target, metres.
  float targetHeight = 2;
  /// Sideways offset of the look-at point, metres.
  float targetRight = 0;
  /// Follow distance, metres (minDistance … maxDistance).
  float distance = 6;
  /// The right mouse button was held in the last frame.
  bool prevButtonRight = false;
  /// Follow distance limits, metres.
  float maxDistance = 20;
  float minDistance = 5;
  /// Yaw and pitch speed, degrees per unit of mouse axis, times 50.
  float xSpeed = 250;
  float ySpeed = 120;
  /// Pitch limits, degrees.
  float yMinLimit = -20;
  float yMaxLimit = 80;
  /// Zoom speed, metres per unit of scroll wheel.
  float zoomRate = 1;
  /// Rate at which the camera turns behind the target, per second.
  float rotationDampening = 3;
  /// Blend factor of the collision offset, 0 … 1.
  float theta2 = 0.5f;
  /// Yaw and pitch, degrees, taken from its pose at start.
  float x = 0;
  float y = 0;
  /// Working vectors of the follow: the target's forward, right and up, the camera's motion
  /// and the collision push-back (world units).
  platform::Vec3 fwd{};
  platform::Vec3 rightVector{};
  platform::Vec3 upVector{};
  platform::Vec3 movingVector{};
  platform::Vec3 collisionVector{};
  /// Something stands between the camera and the target.
  bool isColliding = false;
  /// Distance taken off by a collision, metres.
  float distmod = 0;
};

}  // namespace game::camera
