#pragma once
// Shared set-ups for the physics tests: stepping a world, a ground, a call recorder and the
// fixture car (2,000 kg box body, four wheel colliders of radius 0.35 m, wheelbase 3 m).

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace physics_test {

using namespace platform;
using namespace platform::physics;

inline PhysicsWorld& physicsOf(World& w) { return PhysicsWorld::of(w); }

/// Runs frames of 1/60 s until `steps` fixed steps have been simulated in all.
inline void stepTo(World& w, int64_t steps) {
  while (physicsOf(w).stepCount() < steps) w.frame(1.0f / 60);
}
/// Runs `n` more fixed steps.
inline void runSteps(World& w, int64_t n) { stepTo(w, physicsOf(w).stepCount() + n); }
inline void runSeconds(World& w, float s) { runSteps(w, std::lround(s / 0.02f)); }

/// A static box whose top face is the plane y = 0 (tilted about x by `tiltDeg`).
inline SceneObject& makeGround(World& w, float tiltDeg = 0, Vec3 size = {4000, 2, 4000}) {
  World::BuildScope scope(w);
  SceneObject& g = w.createObject("Ground");
  g.transform().setRotation(Quat::euler(tiltDeg, 0, 0));
  g.transform().setPosition(g.transform().rotation() * Vec3{0, -size.y / 2, 0});
  g.addComponent<BoxCollider>().size = size;
  return g;
}

/// Records every trigger and collision call it receives as "kind:otherName".
struct CallLog : Component {
  std::vector<std::string> calls;
  std::vector<Collision> collisions;
  void onTriggerEnter(Collider& c) override { calls.push_back("enter:" + c.object().name()); }
  void onTriggerStay(Collider& c) override { calls.push_back("stay:" + c.object().name()); }
  void onTriggerExit(Collider& c) override { calls.push_back("exit:" + c.object().name()); }
  void onCollisionEnter(const Collision& c) override {
    calls.push_back("collision:" + c.gameObject->name());
    collisions.push_back(c);
  }
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  void clear() {
    calls.clear();
    collisions.clear();
  }
};

/// The fixture car: body box 1.8 × 0.6 × 4.4 m, centre of mass 0.3 m above the body origin,
/// wheels at x ±0.8, z ±1.5, top of travel 0.3 m above the body origin.
struct FixtureCar {
  Rigidbody* body = nullptr;
  WheelCollider* fl = nullptr;
  WheelCollider* fr = nullptr;
  WheelCollider* rl = nullptr;
  WheelCollider* rr = nullptr;
  std::vector<WheelCollider*> wheels() const { return {fl, fr, rl, rr}; }
  Transform& transform() const { return body->transform(); }
  float speed() const { return body->velocity.length(); }
  float forwardSpeed() const { return dot(body->velocity, body->transform().forward()); }
  void setMotor(float rear) { rl->motorTorque = rr->motorTorque = rear; }
  void setBrake(float all) {
    for (auto* w : wheels()) w->brakeTorque = all;
  }
  void setSteer(float deg) { fl->steerAngle = fr->steerAngle = deg; }
};

/// Height of the fixture car's body origin above flat ground when it rests.
inline constexpr float kCarRestHeight = 0.136f;

inline FixtureCar makeFixtureCar(World& w, Vec3 position, Quat rotation = Quat::identity()) {
  World::BuildScope scope(w);
  FixtureCar car;
  SceneObject& root = w.createObject("Car");
  root.setTag("Car");
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  car.body = &root.addComponent<Rigidbody>();
  car.body->mass = 2000;
  car.body->centerOfMass = {0, 0.3f, 0};
  car.body->angularDrag = 0;
  SceneObject& shell = w.createObject("Body", &root.transform());
  auto& box = shell.addComponent<BoxCollider>();
  box.center = {0, 0.6f, 0};
  box.size = {1.8f, 0.6f, 4.4f};
  auto wheel = [&](const char* name, float x, float z) {
    SceneObject& o = w.createObject(name, &root.transform());
    o.transform().setLocalPosition({x, 0.3f, z});
    auto& wc = o.addComponent<WheelCollider>();
    wc.radius = 0.35f;
    wc.suspensionDistance = 0.3f;
    wc.suspensionSpring = {60000, 5000, 0.5f};
    wc.mass = 20;
    wc.forwardFriction = {0.4f, 1, 0.8f, 0.5f, 1};
    wc.sidewaysFriction = {0.2f, 1, 0.5f, 0.75f, 2};
    return &wc;
  };
  car.fl = wheel("Wheel_FL", -0.8f, 1.5f);
  car.fr = wheel("Wheel_FR", 0.8f, 1.5f);
  car.rl = wheel("Wheel_RL", -0.8f, -1.5f);
  car.rr = wheel("Wheel_RR", 0.8f, -1.5f);
  return car;
}

}  // namespace physics_test
