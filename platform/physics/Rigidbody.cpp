/*
 * Collects what game code asks of a body and holds it until the physics world takes it at the next
 * fixed step. Forces and torques add up in separate sums for continuous, impulse and mass-free
 * velocity changes, while a requested pose replaces the one before. Enabling and disabling join
 * and leave the physics world. Queries go to the simulation while the body has a record, and are
 * otherwise worked out from the transform and fields.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

LIMO_COMPONENT(Rigidbody) {
  type.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("constraints", &Rigidbody::constraints);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // Turned into a speed change at once: 10 m/s² over a 0.02 s step adds 0.2 m/s.
      pendingVelocityChange_ += force * Time::fixedDeltaTime();
      break;
    case ForceMode::Impulse:
      pendingImpulse_ += force;
      break;
    case ForceMode::VelocityChange:
      pendingVelocityChange_ += force;
      break;
  }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
  // Only the direction is converted, using the transform's rotation at the time of the call; later
  // turning does not change the stored force.
  addForce(transform().rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  // Mass-free modes become their mass-scaled kin, so that the turning part is a torque.
  if (mode == ForceMode::Acceleration) {
    // With a mass of 1000 kg, 2 m/s² becomes 2000 N. The mass is read now, so a later change does
    // not rescale it.
    force = force * mass;
    mode = ForceMode::Force;
  } else if (mode == ForceMode::VelocityChange) {
    force = force * mass;
    mode = ForceMode::Impulse;
  }
  addForce(force, mode);
  // The lever arm runs from the centre of mass, so a force whose line passes through that centre
  // adds no torque.
  addTorque(cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularVelocityChange_ += torque * Time::fixedDeltaTime();
      break;
    case ForceMode::Impulse:
      pendingAngularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingAngularVelocityChange_ += torque;
      break;
  }
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
  addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::movePosition(Vec3 position) {
  // The last call before the step wins. The flag marks a request as present, since any position,
  // zero included, is a valid target.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::moveRotation(Quat rotation) {
  moveRotation_ = rotation.normalized();
  hasMoveRotation_ = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // Without a record, the local centre is rotated and moved but not scaled, in keeping with the
  // field's unscaled metres.
  if (!record_) return transform().position() + transform().rotation() * centerOfMass;
  return PhysicsWorld::of(world()).worldCenterOfMass(*this);
}

Vec3 Rigidbody::getPointVelocity(Vec3 worldPoint) const {
  // The speed of a rigid body's point: its linear velocity plus the part from turning about the
  // centre of mass.
  if (!record_) return velocity + cross(angularVelocity, worldPoint - worldCenterOfMass());
  return PhysicsWorld::of(world()).pointVelocity(*this, worldPoint);
}

void Rigidbody::onEnable() { PhysicsWorld::of(world()).addBody(*this); }

void Rigidbody::onDisable() {
  // A body without a record has nothing to take out.
  if (record_) PhysicsWorld::of(world()).removeBody(*this);
}

}  // namespace platform::physics
