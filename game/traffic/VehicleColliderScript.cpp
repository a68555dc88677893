#include "game/traffic/VehicleColliderScript.h"

#include <algorithm>

#include "game/traffic/SceneRoot.h"
#include "game/traffic/TrafficLightScript.h"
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

bool VehicleColliderScript::holdsCar() const {
  if (isPlayerCarAhead) return true;
  return std::any_of(bodiesAhead.begin(), bodiesAhead.end(), [](const auto& b) { return bool(b); });
}

void VehicleColliderScript::releaseIfClear() {
  if (holdsCar()) return;
  // At a red light's line the light has the last word: it lets the car go at green. Sent on now,
  // a car that waited behind another one in the light's volume would cross on red.
  const bool red =
      std::any_of(lightsAt.begin(), lightsAt.end(), [](const auto& l) { return l && l->isRedLight; });
  if (!red) tellOwnCar(true);
}

void VehicleColliderScript::onTriggerEnter(platform::physics::Collider& other) {
  if (auto* light = other.object().getComponent<TrafficLightScript>()) {
    lightsAt.emplace_back(light);
    return;
  }
  auto add = [&](std::vector<platform::Ref<platform::physics::Collider>>& list) {
    if (std::none_of(list.begin(), list.end(), [&](const auto& c) { return c.get() == &other; }))
      list.emplace_back(&other);
  };
  if (isPlayerCar(other.object())) {
    isPlayerCarAhead = true;
    add(playerCarInside);
  } else if (isTrafficBody(other)) {
    add(bodiesAhead);
  } else {
    return;
  }
  tellOwnCar(false);
}

void VehicleColliderScript::onTriggerExit(platform::physics::Collider& other) {
  if (auto* light = other.object().getComponent<TrafficLightScript>()) {
    std::erase_if(lightsAt, [&](const auto& l) { return !l || l.get() == light; });
    return;
  }
  auto drop = [&](std::vector<platform::Ref<platform::physics::Collider>>& list) {
    std::erase_if(list, [&](const auto& c) { return !c || c.get() == &other; });
  };
  // The player's car leaving is not enough: update() lets the car go once it is out of reach.
  if (isPlayerCar(other.object())) drop(playerCarInside);
  // Only what stopped the car releases it, and only once nothing else holds it: a passing
  // sensor that never held it, or one of two cars ahead leaving, must not send it on.
  if (!isTrafficBody(other)) return;
  drop(bodiesAhead);
  releaseIfClear();
}

void VehicleColliderScript::update() {
  if (!isPlayerCarAhead) return;
  // The player's car in the sensor holds the car even where the ray misses it (standing at an
  // angle half across the lane, pulling out from the kerb): let go, the car would drive into it.
  if (std::any_of(playerCarInside.begin(), playerCarInside.end(), [](const auto& c) { return bool(c); }))
    return;
  // Leaving the sensor is not enough: the player's car must be out of the ray's reach.
  platform::physics::RaycastHit hit;
  const platform::Transform& t = transform();
  const bool blocked =
      platform::physics::PhysicsWorld::of(world()).raycast(t.position(), t.forward(), kPlayerCarRange, hit) &&
      hit.object() && isPlayerCar(*hit.object());
  if (blocked) return;
  isPlayerCarAhead = false;
  releaseIfClear();
}

LIMO_COMPONENT(VehicleColliderScript) {}

}  // namespace game::traffic
