#include "game/traffic/VehicleColliderScript.h"

#include "game/traffic/SceneRoot.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace game::traffic {

namespace {

// Another traffic car's body (not its front sensor, which overlaps sensors at every crossing).
bool isTrafficBody(const platform::physics::Collider& c) {
  return sceneRoot(c.object()).tag() == "Vehicle" && c.object().name() != "Car Front Collider";
}

bool isPlayerCar(platform::SceneObject& o) { return sceneRoot(o).tag() == "Car"; }

}  // namespace

void VehicleColliderScript::tellOwnCar(bool go) {
  platform::sendMessage(sceneRoot(object()), "StopVehicle", go);
}

void VehicleColliderScript::onTriggerEnter(platform::physics::Collider& other) {
  const bool player = isPlayerCar(other.object());
  if (isTrafficBody(other) || player) {
    tellOwnCar(false);
    if (player) isPlayerCarAhead = true;
  }
}

void VehicleColliderScript::onTriggerExit(platform::physics::Collider& other) {
  // Only what stopped the car releases it: a passing sensor that never held it must not let a
  // car waiting behind another one drive on.
  if (isTrafficBody(other)) tellOwnCar(true);
}

void VehicleColliderScript::update() {
  if (!isPlayerCarAhead) return;
  // Leaving the sensor is not enough: the player's car must be out of the ray's reach.
  platform::physics::RaycastHit hit;
  const platform::Transform& t = transform();
  const bool blocked =
      platform::physics::PhysicsWorld::of(world()).raycast(t.position(), t.forward(), kPlayerCarRange, hit) &&
      hit.object() && isPlayerCar(*hit.object());
  if (blocked) return;
  isPlayerCarAhead = false;
  tellOwnCar(true);
}

LIMO_COMPONENT(VehicleColliderScript) {}

}  // namespace game::traffic
