#pragma once
// A wheel of a rigid body: a suspension ray along the wheel's down axis from the top of its
// travel (the object's position plus `center`), a spring and damper, a spinning tyre driven by
// motor and brake torque, and forward and sideways friction curves. The wheel takes part in
// trigger volumes as a sphere of its radius at the wheel's centre, so a trigger's calls see this
// collider and its object. Needs a Rigidbody on its object or above it. Deterministic for the
// fixed step. Travel runs from 0 (fully compressed, wheel centre at the top) to 1 (fully
// extended, `suspensionDistance` below it).

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace platform::physics {

namespace detail {
struct WheelState;
class Simulation;
}  // namespace detail

class WheelCollider : public Collider {
 public:
  /// A wheel at rest, fully extended.
  WheelCollider();
  ~WheelCollider() override;

  /// Tyre radius, metres (> 0).
  float radius = 0.5f;
  /// Suspension travel, metres (≥ 0).
  float suspensionDistance = 0.3f;
  /// Suspension spring and damper.
  JointSpring suspensionSpring;
  /// Grip along the rolling direction.
  WheelFrictionCurve forwardFriction;
  /// Grip across it.
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
  /// Wheel mass, kilograms (> 0): the tyre's inertia is ½ · mass · radius².
  float mass = 20;
  /// Top of the travel in the object's local space, metres.
  Vec3 center;
  /// Drive torque, N·m (positive drives forward).
  float motorTorque = 0;
  /// Brake torque, N·m (≥ 0).
  float brakeTorque = 0;
  /// Steering angle about the wheel's up axis, degrees (positive turns right).
  float steerAngle = 0;

  /// Spin speed, revolutions per minute (positive rolling forward).
  float rpm() const;
  /// Touched the ground in the last step.
  bool isGrounded() const;
  /// The last step's contact; false (and `hit` all zero) in the air.
  bool getGroundHit(WheelHit& hit) const;
  /// Pose of the visual wheel: centre at the current travel, rotation with steer and spin.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  /// Suspension travel of the last step, 0 (compressed) … 1 (extended).
  float travel() const;

  /// A sphere of `radius` (its part in trigger volumes).
  ColliderShape shape() const override;

  /// The wheel's persistent state (internal).
  detail::WheelState& state() const { return *state_; }

 private:
  std::unique_ptr<detail::WheelState> state_;
};

}  // namespace platform::physics
