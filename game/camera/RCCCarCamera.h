#pragma once
// The switcher's chase view: the camera keeps `distance` behind and `height` above the car,
// turning toward the car's heading with damping, or toward its tail while it reverses, so the
// player sees where the car is going. The field of view widens with speed, and the camera
// rolls a little with the car's sideways drift.

#include "platform/core/Component.h"

namespace platform::physics {
class Rigidbody;
}
namespace platform::render {
class Camera;
}

namespace game::camera {

class RCCCarCamera : public platform::Component {
 public:
  /// The followed car (scene, or the object tagged "Car" at start).
  platform::ObjectRef playerCar;
  /// Distance behind the car, metres.
  float distance = 6;
  /// Height above the car, metres.
  float height = 2;
  /// Height of the look point above the car, metres.
  float heightOffset = 0.75f;
  /// Height and heading follow rates, per second.
  float heightDamping = 2;
  float rotationDamping = 3;
  /// Field of view at rest and at 50 m/s and above, degrees.
  float minimumFOV = 50;
  float maximumFOV = 70;
  /// Not used: the roll is held within ±10 degrees.
  float maximumTilt = 15;

  /// Takes the car (and tells the switcher on this object), its rigid body and the camera.
  void start() override;
  /// Drift roll and field of view for this frame's speed.
  void update() override;
  /// Places and turns the camera once the car has moved.
  void lateUpdate() override;

  /// Current roll target, degrees, before the ±10 limit: for tests.
  float tiltAngle() const { return tiltAngle_; }

 private:
  platform::Ref<platform::physics::Rigidbody> playerRigid_;
  platform::Ref<platform::render::Camera> cam_;
  float defaultHeight_ = 0;
  float tiltAngle_ = 0;
};

}  // namespace game::camera
