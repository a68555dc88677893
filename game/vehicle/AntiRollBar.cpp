/*
 * Compares the suspension travel of two wheels each physics step and turns the difference into
 * opposite forces on the body, one at each grounded wheel; a wheel in the air counts as fully
 * extended but gets no force.
 */
#include "game/vehicle/AntiRollBar.h"

#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace game::vehicle {

namespace {
// Suspension travel of a grounded wheel, from its contact point; 1 (fully out) in the air.
float travelOf(const platform::physics::WheelCollider& wheel, bool& grounded) {
  platform::physics::WheelHit hit;
  grounded = wheel.getGroundHit(hit);
  if (!grounded || wheel.suspensionDistance <= 0) return 1;
  float h = wheel.transform().inverseTransformPoint(hit.point).y;
  // The contact point lies below the wheel centre, so h is negative: radius 0.4, distance 0.2 and
  // h = -0.5 give 0.5, half extended.
  return (-h - wheel.radius) / wheel.suspensionDistance;
}
}  // namespace

void AntiRollBar::fixedUpdate() {
  platform::physics::WheelCollider* left = WheelL.get();
  platform::physics::WheelCollider* right = WheelR.get();
  auto* body = getComponent<platform::physics::Rigidbody>();
  if (!left || !right || !body) return;
  bool groundedL = false, groundedR = false;
  float travelL = travelOf(*left, groundedL);
  float travelR = travelOf(*right, groundedR);
  // Travels 0.8 left and 0.3 right give 2500 at the default rate: the extended left side is pulled
  // down, the right pushed up.
  float force = (travelL - travelR) * AntiRoll;
  if (groundedL) body->addForceAtPosition(left->transform().up() * -force, left->transform().position());
  if (groundedR) body->addForceAtPosition(right->transform().up() * force, right->transform().position());
}

LIMO_COMPONENT(AntiRollBar) {
  type.field("WheelL", &AntiRollBar::WheelL)
      .field("WheelR", &AntiRollBar::WheelR)
      .field("AntiRoll", &AntiRollBar::AntiRoll);
}

}  // namespace game::vehicle
