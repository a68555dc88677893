/*
 * Presents a wheel's settings and reads back what the simulation left in its state: spin, contact
 * and suspension extension. The state lives behind a pointer and is there from construction, so
 * the getters need no null check. The getters change nothing in it.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/detail/WheelState.h"

namespace platform::physics {

LIMO_COMPONENT(WheelCollider) {
  type.field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("mass", &WheelCollider::mass)
      .field("center", &WheelCollider::center)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
}

WheelCollider::WheelCollider() : state_(std::make_unique<detail::WheelState>()) {}

WheelCollider::~WheelCollider() = default;

// The spin is in radians per second: 10 rad/s gives about 95.5 rpm.
float WheelCollider::rpm() const { return state_->omega * 60 / (2 * kPi); }

bool WheelCollider::isGrounded() const { return state_->grounded; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!state_->grounded) {
    // Clears the caller's struct so that no earlier contact lingers in it.
    hit = {};
    return false;
  }
  hit = state_->hit;
  return true;
}

float WheelCollider::travel() const {
  // A negative extension counts as fully extended, and a wheel without travel reports 1 instead of
  // dividing by zero.
  if (state_->extension < 0 || suspensionDistance <= 0) return 1;
  return state_->extension / suspensionDistance;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  const Quat q = t.rotation();
  const float ext = state_->extension < 0 ? suspensionDistance : state_->extension;
  // The centre hangs below the top of the travel along the object's own down axis, so a tilted
  // body tilts the suspension too.
  position = t.position() + q * center - (q * Vec3::up()) * ext;
  rotation = q * Quat::euler(state_->spin * kRadToDeg, steerAngle, 0);
}

ColliderShape WheelCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Wheel;
  s.radius = radius;
  return s;
}

}  // namespace platform::physics
