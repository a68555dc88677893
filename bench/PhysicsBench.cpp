// One fixed step of a city-sized physics world: the fixture car (a body and four wheels)
// driving, 40 kinematic boxes moved every step (traffic), 2,000 static boxes (buildings) and a
// ground mesh. Target: under 0.1 ms per step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using namespace platform;
using namespace platform::physics;

namespace {

// The constructor builds the whole scene and step() then advances it, so construction cost stays
// outside the timed loop. `traffic` holds plain pointers into objects that `world` owns.
struct City {
  World world;
  std::vector<Transform*> traffic;
  Rigidbody* car = nullptr;
  float t = 0;

  City() {
    World::BuildScope scope(world);
    SceneObject& ground = world.createObject("Ground");
    auto& mesh = ground.addComponent<MeshCollider>();
    mesh.planeSize = {1000, 1000};
    mesh.planeDivisions = 16;
    SceneObject& blocks = world.createObject("City");
    for (int i = 0; i < 2000; ++i) {
      SceneObject& b = world.createObject("Building", &blocks.transform());
      // Fifty columns on a 20 m pitch: i = 51 gives gx = 1, gz = 1 and a centre at (-470, 5,
      // -370). The 12 m footprint leaves 8 m streets, and a centre height of 5 puts the 10 m box's
      // base at y = 0.
      const int gx = i % 50, gz = i / 50;
      b.transform().setLocalPosition({-490 + gx * 20.0f, 5, -390 + gz * 20.0f});
      b.addComponent<BoxCollider>().size = {12, 10, 12};
    }
    for (int i = 0; i < 40; ++i) {
      SceneObject& v = world.createObject("Traffic");
      v.transform().setPosition({-480 + i * 20.0f + 10, 0.8f, 0});
      v.addComponent<Rigidbody>().isKinematic = true;
      v.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
      traffic.push_back(&v.transform());
    }
    SceneObject& root = world.createObject("Car");
    // x = 0 lies midway between the building columns at -10 and 10, so the car has a clear street
    // along z.
    root.transform().setPosition({0, 0.2f, 10});
    car = &root.addComponent<Rigidbody>();
    car->mass = 2000;
    car->centerOfMass = {0, 0.3f, 0};
    SceneObject& shell = world.createObject("Body", &root.transform());
    auto& box = shell.addComponent<BoxCollider>();
    box.center = {0, 0.6f, 0};
    box.size = {1.8f, 0.6f, 4.4f};
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.5f, 1.5f}) {
        SceneObject& w = world.createObject("Wheel", &root.transform());
        w.transform().setLocalPosition({x, 0.3f, z});
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = 0.35f;
        wc.suspensionSpring = {60000, 5000, 0.5f};
        // Only the two wheels at z = -1.5 are driven.
        if (z < 0) wc.motorTorque = 300;
      }
  }

  // Traffic is placed before the physics step so that the step sees the new poses. fixedStep is
  // called directly, without World::frame, so frame updates are not timed.
  void step() {
    t += 0.02f;
    for (size_t i = 0; i < traffic.size(); ++i) {
      Vec3 p = traffic[i]->position();
      // Each box swings within 8 m of z = 0, offset in phase by its index; x and y stay as built.
      p.z = 8 * std::sin(t + float(i));
      traffic[i]->setPosition(p);
    }
    PhysicsWorld::of(world).fixedStep(0.02f);
  }
};

void BM_PhysicsStepCity(benchmark::State& state) {
  City city;
  for (int i = 0; i < 100; ++i) city.step();  // settle, build the pair cache
  for (auto _ : state) city.step();
  // Written by hand: 40 traffic boxes plus the car, and below 2,000 buildings plus the ground.
  // Change them together with the loops in City.
  state.counters["bodies"] = 41;
  state.counters["statics"] = 2001;
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond);

}  // namespace
