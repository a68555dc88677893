#include "game/traffic/TrafficVehicleScript.h"

#include <algorithm>

#include "game/traffic/TrafficPathNode.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::traffic {

namespace {
// Wheel spin per metre driven, degrees (a look, not a rolling radius).
constexpr float kWheelDegreesPerMetre = 70;
}  // namespace

void TrafficVehicleScript::StopVehicle(bool flag) { canMove = flag; }

void TrafficVehicleScript::update() {
  TrafficPathNode* target = m_pathNode.get();
  if (!target || !canMove) return;
  const float dt = world().time().deltaTime();
  platform::Transform& t = transform();
  t.setPosition(t.position() + t.forward() * (moveSpeed * dt));

  const platform::Vec3 goal = target->transform().position();
  const platform::Vec3 here = t.position();
  targetPoint = {goal.x - here.x, 0, goal.z - here.z};
  // Standing right on the target there is no heading to face: keep the current one.
  targetRotation = targetPoint.lengthSquared() > 1e-8f
                       ? platform::Quat::lookRotation(targetPoint, platform::Vec3::up())
                       : t.rotation();
  t.setRotation(
      platform::Quat::slerp(t.rotation(), targetRotation, std::clamp(dt * rotationSpeed, 0.0f, 1.0f)));

  // One turn about the wheels' own right axis, shared by every wheel.
  const platform::Quat spin =
      platform::Quat::angleAxis(dt * moveSpeed * kWheelDegreesPerMetre, platform::Vec3::right());
  for (const platform::ObjectRef& w : wheels)
    if (platform::SceneObject* wheel = w.get()) {
      platform::Transform& wt = wheel->transform();
      wt.setLocalRotation(wt.localRotation() * spin);
    }
}

LIMO_COMPONENT(TrafficVehicleScript) {
  type.field("m_pathNode", &TrafficVehicleScript::m_pathNode)
      .field("m_previousPathNode", &TrafficVehicleScript::m_previousPathNode)
      .field("rotationSpeed", &TrafficVehicleScript::rotationSpeed)
      .field("moveSpeed", &TrafficVehicleScript::moveSpeed)
      .field("wheels", &TrafficVehicleScript::wheels)
      .field("canMove", &TrafficVehicleScript::canMove)
      .op("StopVehicle", &TrafficVehicleScript::StopVehicle);
}

}  // namespace game::traffic
