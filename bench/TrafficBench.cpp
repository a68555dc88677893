// Traffic on a network with lights: the shipped car templates put on the network by the
// spawner, driving round closed circuits of nodes, each circuit with a ring of two lights. One
// iteration is one frame of 0.02 s, that is one physics step plus every frame update, so the
// time per step is the traffic's logic plus its share of the physics step (the world holds
// nothing else). Target: under 0.2 ms a step with 60 cars; the cost should grow linearly.
// BM_TownTrafficStep measures the same on the town.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/traffic/TrafficLightScript.h"
#include "game/traffic/TrafficPathNode.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "game/traffic/TrafficVehicleSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneFiles.h"

using namespace platform;
using game::traffic::TrafficPathNode;

namespace {

// A circuit is a 80 × 40 m rectangle driven anticlockwise seen from above, with a node every
// 12 m; its 20 nodes form 5 paths of 4, so the spawner puts 5 cars on each. Circuits lie apart
// on a grid, each with a ring of two lights on its long sides.
constexpr int kCarsPerCircuit = 5;
constexpr float kWidth = 80, kDepth = 40, kSpacing = 12;

struct Network {
  World world;
  scene::SceneFiles files{LIMO_ASSET_DIR};
  int cars = 0;

  explicit Network(int circuits) {
    world.setSceneLoader(&files);
    {
      World::BuildScope build(world);
      SceneObject& traffic = world.createObject("Traffic");
      SceneObject& paths = world.createObject("Path Nodes", &traffic.transform());
      paths.setTag("Path Nodes");
      world.createObject("Single Lane", &paths.transform());
      SceneObject& roads = world.createObject("Double Lane", &paths.transform());
      SceneObject& junctions = world.createObject("Junctions");
      for (int c = 0; c < circuits; ++c) addCircuit(c, roads.transform(), junctions.transform());
      auto& spawner = world.createObject("Spawner", &traffic.transform())
                          .addComponent<game::traffic::TrafficVehicleSpawner>();
      spawner.vehiclesArray = {{"Traffic/Saloon"}, {"Traffic/Van"}, {"Traffic/Taxi"}, {"Traffic/Bus"}};
    }
    world.frame(0.02f);  // the spawner starts
    for (SceneObject* o : world.findAllWithTag("Vehicle"))
      if (o->getComponent<game::traffic::TrafficVehicleScript>()) ++cars;
  }

  // The perimeter point `d` metres along the circuit from its south-west corner, and the
  // heading there (degrees).
  static Vec3 along(float d, float& yaw) {
    const float sides[4] = {kWidth, kDepth, kWidth, kDepth};
    const float yaws[4] = {90, 0, 270, 180};
    const Vec3 corners[4] = {{0, 0, 0}, {kWidth, 0, 0}, {kWidth, 0, kDepth}, {0, 0, kDepth}};
    const Vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (int s = 0; s < 4; ++s) {
      if (d <= sides[s]) {
        yaw = yaws[s];
        return corners[s] + dirs[s] * d;
      }
      d -= sides[s];
    }
    yaw = 90;
    return {};
  }

  void addCircuit(int c, Transform& roads, Transform& junctions) {
    const Vec3 origin{(c % 6) * 120.0f, 0, (c / 6) * 80.0f};
    Transform& road = world.createObject("Circuit " + std::to_string(c), &roads).transform();
    const int count = static_cast<int>((2 * (kWidth + kDepth)) / kSpacing);
    std::vector<TrafficPathNode*> nodes;
    Transform* lane = nullptr;
    for (int i = 0; i < count; ++i) {
      if (i % (count / kCarsPerCircuit) == 0)
        lane = &world.createObject("Lane " + std::to_string(i), &road).transform();
      float yaw = 0;
      const Vec3 p = origin + along(i * kSpacing, yaw);
      SceneObject& n = world.createObject("Node", lane);
      n.setTag("Traffic Node");
      n.transform().setPosition(p);
      n.transform().setEulerAngles({0, yaw + 90, 0});
      auto& box = n.addComponent<physics::BoxCollider>();
      box.isTrigger = true;
      box.center = {0, 1, 0};
      box.size = {1, 2, 4.5f};  // a gate across the lane, as in the scenes
      nodes.push_back(&n.addComponent<TrafficPathNode>());
    }
    for (int i = 0; i < count; ++i) nodes[i]->m_connectedNode = &nodes[(i + 1) % count]->object();
    // Two lights facing each other's traffic, mid-way along the long sides.
    Transform& ring = world.createObject("Junction " + std::to_string(c), &junctions).transform();
    for (float d : {kWidth / 2 - 6, kWidth + kDepth + kWidth / 2 - 6}) {
      float yaw = 0;
      const Vec3 p = origin + along(d, yaw);
      SceneObject* light = world.instantiate("Traffic/TrafficLight", &ring);
      light->transform().setPosition(p);
      light->transform().setEulerAngles({0, yaw, 0});
      light->getComponent<game::traffic::TrafficLightScript>()->signalDuration = 8;
    }
  }
};

void BM_TrafficStep(benchmark::State& state) {
  setLogToStderr(false);
  const int circuits = static_cast<int>(state.range(0)) / kCarsPerCircuit;
  auto net = std::make_unique<Network>(circuits);
  for (int i = 0; i < 50 * 30; ++i) net->world.frame(0.02f);  // 30 s: cars spread, queues form
  physics::PhysicsWorld& physics = physics::PhysicsWorld::of(net->world);
  const int64_t steps0 = physics.stepCount();
  for (auto _ : state) net->world.frame(0.02f);
  const double steps = static_cast<double>(physics.stepCount() - steps0);
  state.counters["cars"] = net->cars;
  state.counters["lights"] = circuits * 2;
  state.counters["components"] = static_cast<double>(net->world.componentCount());
  // Seconds per physics step (frames of 0.02 s carry one step, now and then none or two).
  state.counters["per_step"] =
      benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  setLogToStderr(true);
}
BENCHMARK(BM_TrafficStep)->Arg(15)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

// The same on the town's network (the City/Town template: 48 lanes, a ring of lights at each
// of its 16 junctions, the buildings' and lamps' static colliders), with the spawner's car
// count set before it starts. The town's other components (meshes, markers) have no per-frame
// hooks, so the frame is the traffic and the physics step.
void BM_TownTrafficStep(benchmark::State& state) {
  setLogToStderr(false);
  auto world = std::make_unique<World>();
  scene::SceneFiles files{LIMO_ASSET_DIR};
  world->setSceneLoader(&files);
  SceneObject* town = world->instantiate("City/Town");
  if (!town) {
    state.SkipWithError("City/Town did not load");
    return;
  }
  world->findComponent<game::traffic::TrafficVehicleSpawner>()->vehicleCount =
      static_cast<int>(state.range(0));
  world->frame(0.02f);  // the spawner starts
  int cars = 0;
  for (SceneObject* o : world->findAllWithTag("Vehicle"))
    if (o->getComponent<game::traffic::TrafficVehicleScript>()) ++cars;
  for (int i = 0; i < 50 * 30; ++i) world->frame(0.02f);  // 30 s: cars spread, queues form
  physics::PhysicsWorld& physics = physics::PhysicsWorld::of(*world);
  const int64_t steps0 = physics.stepCount();
  for (auto _ : state) world->frame(0.02f);
  const double steps = static_cast<double>(physics.stepCount() - steps0);
  state.counters["cars"] = cars;
  state.counters["components"] = static_cast<double>(world->componentCount());
  state.counters["per_step"] =
      benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  setLogToStderr(true);
}
// 48 is the town as shipped (a car on every lane), 24 the cap it had before.
BENCHMARK(BM_TownTrafficStep)->ArgsProduct({{15, 24, 30, 48, 60, 120}})->Unit(benchmark::kMicrosecond);

}  // namespace
