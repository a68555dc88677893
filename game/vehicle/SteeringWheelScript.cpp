/*
 * Rolls the cabin wheel about its local z axis each frame, adding the collider's steer angle times
 * multiplierValue to the z angle stored at start; steer angle 10 at multiplier 2 adds 20 degrees.
 */
#include "game/vehicle/SteeringWheelScript.h"

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

namespace game::vehicle {

void SteeringWheelScript::start() { origionalRotation = transform().localEulerAngles(); }

void SteeringWheelScript::update() {
  platform::physics::WheelCollider* w = wheel.get();
  if (!w) return;
  platform::Vec3 e = transform().localEulerAngles();
  transform().setLocalEulerAngles({e.x, e.y, origionalRotation.z + w->steerAngle * multiplierValue});
}

LIMO_COMPONENT(SteeringWheelScript) {
  type.field("wheel", &SteeringWheelScript::wheel)
      .field("multiplierValue", &SteeringWheelScript::multiplierValue);
}

}  // namespace game::vehicle
