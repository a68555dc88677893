#pragma once
// Small traffic worlds built in code: nodes, traffic cars shaped like the game's (a kinematic
// body, a "Body" collider, a "Car Front Collider" sensor 2.5 m long at the nose), the player's
// car and light rings with their four lamps. The sensor is not tagged "Vehicle", so that a
// node sees the car's body arrive, not the sensor ahead of it. And a check of a shipped
// network's start places.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/traffic/TrafficLightScript.h"
#include "game/traffic/TrafficPathNode.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "game/traffic/VehicleColliderScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace traffic_fixture {

using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using platform::World;

inline constexpr float kFrame = 1.0f / 60;
/// Where the sensor starts, in front of the car's origin (the nose), metres.
inline constexpr float kNose = 2.2f;
/// Sensor length ahead of the nose, metres.
inline constexpr float kSensorLength = 2.5f;

inline void run(World& world, float seconds, float dt = kFrame) {
  for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
}

inline platform::physics::BoxCollider& box(SceneObject& o, Vec3 center, Vec3 size, bool trigger) {
  auto& b = o.addComponent<platform::physics::BoxCollider>();
  b.center = center;
  b.size = size;
  b.isTrigger = trigger;
  return b;
}

inline platform::physics::Rigidbody& kinematicBody(SceneObject& o) {
  auto& rb = o.addComponent<platform::physics::Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  return rb;
}

/// A node: a 3 m trigger box with a TrafficPathNode.
inline game::traffic::TrafficPathNode& node(World& world, Transform* parent, Vec3 position,
                                            const std::string& name = "Node",
                                            const std::string& tag = "Traffic Node") {
  SceneObject& o = world.createObject(name, parent);
  o.setTag(tag);
  o.transform().setPosition(position);
  box(o, {0, 1, 0}, {3, 2, 3}, true);
  return o.addComponent<game::traffic::TrafficPathNode>();
}

/// A path of nodes linked in order (the last one open).
inline std::vector<game::traffic::TrafficPathNode*> path(World& world, Transform* parent,
                                                         const std::vector<Vec3>& points) {
  std::vector<game::traffic::TrafficPathNode*> out;
  for (Vec3 p : points) {
    out.push_back(&node(world, parent, p));
    if (out.size() > 1) out[out.size() - 2]->m_connectedNode = &out.back()->object();
  }
  return out;
}

/// A traffic car at `position` heading `yaw` degrees, with its body, sensor and two wheels.
inline game::traffic::TrafficVehicleScript& car(World& world, const std::string& name = "Car",
                                                Vec3 position = {}, float yaw = 0,
                                                Transform* parent = nullptr) {
  SceneObject& root = world.createObject(name, parent);
  root.setTag("Vehicle");
  root.transform().setPosition(position);
  root.transform().setEulerAngles({0, yaw, 0});
  kinematicBody(root);
  auto& driver = root.addComponent<game::traffic::TrafficVehicleScript>();
  driver.moveSpeed = 6;
  driver.rotationSpeed = 3;
  SceneObject& body = world.createObject("Body", &root.transform());
  body.setTag("Vehicle");
  box(body, {0, 0.8f, 0}, {1.8f, 1.4f, 4.4f}, true).isTrigger = false;
  SceneObject& sensor = world.createObject("Car Front Collider", &root.transform());
  sensor.transform().setLocalPosition({0, 0.8f, kNose + 0.05f});
  box(sensor, {0, 0, kSensorLength / 2}, {1.6f, 1, kSensorLength}, true);
  sensor.addComponent<game::traffic::VehicleColliderScript>();
  for (float z : {-1.4f, 1.4f}) {
    SceneObject& wheel = world.createObject("Wheel", &root.transform());
    wheel.transform().setLocalPosition({0.8f, 0.35f, z});
    driver.wheels.emplace_back(&wheel);
  }
  return driver;
}

/// The player's car: root tagged "Car" on a kinematic body, a "Body" box 6 m long.
inline SceneObject& playerCar(World& world, Vec3 position, float yaw = 0) {
  SceneObject& root = world.createObject("Limousine");
  root.setTag("Car");
  root.transform().setPosition(position);
  root.transform().setEulerAngles({0, yaw, 0});
  kinematicBody(root);
  SceneObject& body = world.createObject("Body", &root.transform());
  box(body, {0, 0.95f, 0}, {1.9f, 0.9f, 6}, false);
  return root;
}

/// A light with a 4 × 2 × 1 m trigger and four lamp children ("Lamp 1" … "Lamp 4").
inline game::traffic::TrafficLightScript& light(World& world, Transform* junction, Vec3 position,
                                                float signalDuration, const std::string& name = "Light") {
  SceneObject& o = world.createObject(name, junction);
  o.transform().setPosition(position);
  box(o, {0, 1, 0}, {4, 2, 1}, true);
  auto& l = o.addComponent<game::traffic::TrafficLightScript>();
  l.signalDuration = signalDuration;
  for (int k = 1; k <= 4; ++k)
    l.lights.emplace_back(&world.createObject("Lamp " + std::to_string(k), &o.transform()));
  return l;
}

/// The state a light shows, from its lamps: 1 … 4, 0 when none or several are on.
inline int shownState(const game::traffic::TrafficLightScript& l) {
  int state = 0;
  for (size_t i = 0; i < l.lights.size(); ++i)
    if (l.lights[i]->activeSelf()) {
      if (state) return 0;
      state = static_cast<int>(i) + 1;
    }
  return state;
}

/// Half the length of the longest of `cars` ("Body" box), metres.
inline float longestHalfLength(const std::vector<game::traffic::TrafficVehicleScript*>& cars) {
  float half = 0;
  for (auto* c : cars)
    if (Transform* body = c->object().transform().find("Body"))
      if (auto* box = body->object().getComponent<platform::physics::BoxCollider>())
        half = std::max(half, box->size.z / 2);
  return half;
}

/// What startPlaces found: the nodes it looked at, the lights, and one line a fault.
struct StartPlaces {
  int nodes = 0;
  int lights = 0;
  std::vector<std::string> faults;
};

/// Checks the places where the spawner may start a car (every node of a double-lane network's
/// lanes but the last) for a car up to `halfLength` metres long from its centre: none may be a
/// node a decider leads to (those lie in a junction's mouth, where turning cars sweep), and
/// none may put the car's body past a light's stop line, up to `junctionDepth` metres beyond it.
inline StartPlaces startPlaces(World& world, float halfLength, float junctionDepth) {
  StartPlaces out;
  std::set<const SceneObject*> mouths;
  std::vector<const game::traffic::TrafficLightScript*> lights;
  for (Transform* root : world.rootTransforms()) {
    for (auto* n : root->object().getComponentsInChildren<game::traffic::TrafficPathNode>(true))
      if (n->object().name() == "Decider Node")
        for (const platform::ObjectRef& to : n->m_possibleNodes) mouths.insert(to.get());
    for (auto* l : root->object().getComponentsInChildren<game::traffic::TrafficLightScript>(true))
      lights.push_back(l);
  }
  out.lights = static_cast<int>(lights.size());
  for (SceneObject* network : world.findAllWithTag("Path Nodes")) {
    if (network->transform().childCount() < 2) continue;
    for (Transform* road : network->transform().child(1).children())
      for (Transform* lane : road->children())
        for (int i = 0; i + 1 < lane->childCount(); ++i) {
          const SceneObject& n = lane->child(i).object();
          ++out.nodes;
          if (mouths.count(&n)) out.faults.push_back(n.path() + " lies in a junction's mouth");
          for (const auto* l : lights) {
            const Vec3 p = l->transform().inverseTransformPoint(n.transform().position());
            if (std::abs(p.x) < 1.5f && p.z > -halfLength && p.z < junctionDepth + halfLength)
              out.faults.push_back(n.path() + " lies " + std::to_string(std::abs(p.z)) + " m " +
                                   (p.z < 0 ? "before" : "past") + " the line of " + l->object().path());
          }
        }
  }
  return out;
}

}  // namespace traffic_fixture
