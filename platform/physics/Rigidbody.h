#pragma once
// A simulated body. Its colliders are those on its object and below (down to another
// Rigidbody). A dynamic body moves its transform after every fixed step; a kinematic body
// follows its transform (or movePosition/moveRotation), pushes dynamic bodies and is pushed by
// nothing. Switching isKinematic keeps the pose and clears both velocities, so a frozen body
// stands exactly still and a released one starts from rest. Fields may be written at any time;
// they are taken at the next fixed step (velocity and angularVelocity too), and the step writes
// the body's velocities back into them.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"

namespace platform::physics {

namespace detail {
struct BodyRecord;
class Simulation;
class BodySync;
}  // namespace detail
class PhysicsWorld;

/// Bits of Rigidbody::constraints (world axes).
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

class Rigidbody : public Component {
 public:
  /// Mass, kilograms (> 0).
  float mass = 1;
  /// Linear drag, 1/s: each step velocity ← velocity · (1 − drag · dt), never below 0.
  float drag = 0;
  /// Angular drag, 1/s, applied the same way to the angular velocity.
  float angularDrag = 0.05f;
  /// Gravity (−9.81 m/s² on y) acts on this body.
  bool useGravity = true;
  /// Moved by its transform, not by forces.
  bool isKinematic = false;
  /// Centre of mass in the object's local axes, metres, unscaled.
  Vec3 centerOfMass;
  /// Linear velocity, world, m/s.
  Vec3 velocity;
  /// Angular velocity, world axes, radians per second.
  Vec3 angularVelocity;
  /// No rotation from contacts or torques (same as constraints kFreezeRotation).
  bool freezeRotation = false;
  /// RigidbodyConstraints bits.
  int constraints = kFreezeNone;

  /// Adds a world-space force (see ForceMode) at the centre of mass.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a force given in the body's local axes.
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a world-space force at a world point (also turns the body).
  void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  /// Adds a world-space torque, N·m (Impulse: N·m·s; Acceleration, VelocityChange: rad/s², rad/s).
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Adds a torque given in the body's local axes.
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Kinematic: moves to `position` during the next step (with the velocity that implies).
  /// Dynamic: places the body there at the next step, velocity kept.
  void movePosition(Vec3 position);
  /// As movePosition, for the rotation.
  void moveRotation(Quat rotation);
  /// Centre of mass in world space, metres.
  Vec3 worldCenterOfMass() const;
  /// Velocity of the body at a world point, m/s.
  Vec3 getPointVelocity(Vec3 worldPoint) const;
  /// True while the physics world simulates this body.
  bool takingPart() const { return record_ != nullptr; }
  /// The physics world's record of this body (internal), or null.
  detail::BodyRecord* record() const { return record_; }

  /// Joins the physics world with the colliders below.
  void onEnable() override;
  /// Leaves it; the colliders below become static (or join a body further up).
  void onDisable() override;

 private:
  friend class detail::Simulation;
  friend class detail::BodySync;
  detail::BodyRecord* record_ = nullptr;
  // Waiting for the next step, world space.
  Vec3 pendingForce_, pendingTorque_, pendingImpulse_, pendingAngularImpulse_;
  Vec3 pendingVelocityChange_, pendingAngularVelocityChange_;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vec3 movePosition_;
  Quat moveRotation_;
};

}  // namespace platform::physics
