/*
 * Recognises wheels by object name and compares the yaw of a wheel's top-most parent with the
 * spot's.
 */
#include "game/level/SpotRules.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game::level {

bool isWheel(const platform::physics::Collider& collider) {
  return collider.object().name().find("Wheel") != std::string::npos;
}

bool facesSpot(const platform::Transform& spot, const platform::physics::Collider& wheel) {
  const platform::Transform* car = &wheel.object().transform();
  while (car->parent()) car = car->parent();
  float a = spot.eulerAngles().y;
  float b = car->eulerAngles().y;
  // A spot at 90 degrees accepts a car at 130 but not one at 140.
  return std::fabs(a - std::fabs(b)) < 50;
}

}  // namespace game::level
