// The spawner on small networks built in code: where cars start, how types are shared out,
// what it hides and gathers, and what it does with a network or a type list it cannot use.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/level/PlayerCarSpawnerScript.h"
#include "game/traffic/TrafficFixture.h"
#include "game/traffic/TrafficVehicleSpawner.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "support/FixtureScenes.h"

using game::traffic::TrafficPathNode;
using game::traffic::TrafficVehicleScript;
using game::traffic::TrafficVehicleSpawner;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using platform::World;
using namespace traffic_fixture;

namespace {

// "Traffic" holds the network ("Path Nodes": single-lane group, double-lane group) and the
// spawner; the types are code-built templates "Type 0", "Type 1", ….
struct Network {
  // Owns every scene object the raw pointers below refer to, so they are valid only as long as
  // this world lives.
  std::unique_ptr<World> world;
  testing_support::FixtureScenes scenes;
  SceneObject* traffic = nullptr;
  SceneObject* paths = nullptr;
  Transform* single = nullptr;
  Transform* roads = nullptr;
  TrafficVehicleSpawner* spawner = nullptr;

  // Builds the scene but runs no frame. The spawner does its work when it starts, in the first
  // frame, so a test must add lanes and set the spawner's fields before then.
  explicit Network(uint64_t seed, int types = 3, bool doubleLane = true) {
    world = std::make_unique<World>(platform::WorldOptions{seed});
    world->setSceneLoader(&scenes);
    for (int i = 0; i < types; ++i) {
      const std::string name = "Type " + std::to_string(i);
      // The name is captured by value because the template is called long after this loop's local
      // string is gone.
      scenes.templates[name] = [name](World& w, Transform* parent) -> SceneObject& {
        return car(w, name, {}, 0, parent).object();
      };
    }
    traffic = &world->createObject("Traffic");
    paths = &world->createObject("Path Nodes", &traffic->transform());
    paths->setTag("Path Nodes");
    single = &world->createObject("Single Lane", &paths->transform()).transform();
    roads = &world->createObject("Double Lane", &paths->transform()).transform();
    spawner = &world->createObject("Spawner", &traffic->transform()).addComponent<TrafficVehicleSpawner>();
    spawner->isDoubleLane = doubleLane;
    // The names match the template keys above, and entry i is "Type i". The type counts below rely
    // on this to compare stored type indices with the names of the cars made.
    for (int i = 0; i < types; ++i) spawner->vehiclesArray.push_back({"Type " + std::to_string(i)});
  }
  /// A path of `n` nodes along x at depth `z`, each turned `yaw` degrees, under `group`.
  std::vector<TrafficPathNode*> lane(Transform& group, int n, float z, float yaw = 0) {
    // Every call makes a parent of its own, so each lane is a separate path even when two share a
    // road.
    Transform& p = world->createObject("Lane", &group).transform();
    std::vector<Vec3> points;
    for (int i = 0; i < n; ++i) points.push_back({i * 10.0f, 0, z});
    auto nodes = path(*world, &p, points);
    // Turned only after the path is built. The yaw is the same for all nodes and need not point
    // along the lane, so a test can tell a node's rotation from its driving direction.
    for (auto* nd : nodes) nd->transform().setEulerAngles({0, yaw, 0});
    return nodes;
  }
  // Makes a new road on each call. To put two lanes on one road, keep the returned reference and
  // pass it twice.
  Transform& road() { return world->createObject("Road", roads).transform(); }
  std::vector<SceneObject*> cars() const { return world->findAllWithTag("Vehicle"); }
  // Tagged objects without the driving script are left out, so the result can be shorter than
  // cars().
  std::vector<TrafficVehicleScript*> drivers() const {
    std::vector<TrafficVehicleScript*> out;
    for (SceneObject* o : cars())
      if (auto* d = o->getComponent<TrafficVehicleScript>()) out.push_back(d);
    return out;
  }
};

}  // namespace

// The last node is never a start unless it is the only one, as in the first case. Many fixed seeds
// are tried so that the set of nodes used can be compared with the whole allowed set, not just
// checked for strays.
TEST(TrafficVehicleSpawner, StartsEachCarOnANodeOtherThanTheLastTurnedLeftOfIt) {
  struct Case {
    const char* what;
    bool doubleLane;
    int nodes;
    std::set<int> allowed;  // node indices a car may start on
  } cases[] = {
      {"single-node path", false, 1, {0}},
      {"two-node lane", true, 2, {0}},
      {"five-node lane", true, 5, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      Network net(seed, 3, c.doubleLane);
      // A single lane hangs directly under its group, whereas a double-lane path has a road
      // between the group and itself.
      auto nodes = net.lane(c.doubleLane ? net.road() : *net.single, c.nodes, 5, 30);
      net.world->frame(0.001f);  // start, but no physics step yet: the car has not moved on
      ASSERT_EQ(net.spawner->spawnObjsList.size(), 1u);
      // Stays -1 when the spawner's entry is none of this lane's nodes, which the allowed set then
      // reports.
      int index = -1;
      for (size_t i = 0; i < nodes.size(); ++i)
        if (net.spawner->spawnObjsList[0].get() == &nodes[i]->object()) index = static_cast<int>(i);
      EXPECT_TRUE(c.allowed.count(index)) << "started on node " << index;
      seen.insert(index);
      auto drivers = net.drivers();
      ASSERT_EQ(drivers.size(), 1u);
      // The clamp keeps at() in range when no node was found, so the remaining checks still run
      // after that failure.
      TrafficPathNode* start = nodes.at(static_cast<size_t>(std::max(index, 0)));
      EXPECT_EQ(drivers[0]->m_pathNode.get(), start);
      EXPECT_LT(platform::distance(drivers[0]->transform().position(), start->transform().position()), 1e-4f);
      // The node is turned 30 degrees and the car a quarter turn left of it: 30 - 90 = -60, which
      // reads back as 300.
      EXPECT_NEAR(drivers[0]->transform().eulerAngles().y, 300, 1e-2);
    }
    EXPECT_EQ(seen, c.allowed) << c.what << ": every allowed node is used by some seed";
  }
}

// Without a vehicle count each lane gets one car, so ten lanes make ten.
TEST(TrafficVehicleSpawner, TenSpawnNodesAndThreeTypesGiveAtMostFourOfEach) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Network net(seed);
    // Ten lanes on five roads.
    for (int r = 0; r < 5; ++r) {
      Transform& road = net.road();
      net.lane(road, 3, r * 20.0f);
      net.lane(road, 3, r * 20.0f + 6);
    }
    net.world->frame(kFrame);
    // Ten cars over three types, rounded up: 3 of each would make only 9, so the limit is 4.
    EXPECT_EQ(net.spawner->repeatNum, 4);
    ASSERT_EQ(net.spawner->spawnedVehicles.size(), 10u);
    std::map<std::string, int> byName;
    for (auto* d : net.drivers()) ++byName[d->object().name()];
    int total = 0;
    for (int type = 0; type < 3; ++type) {
      const int count = static_cast<int>(
          std::count(net.spawner->spawnedVehicles.begin(), net.spawner->spawnedVehicles.end(), type));
      EXPECT_LE(count, 4) << "type " << type;
      // Compares the spawner's own record with the cars really in the world, so a wrong index or a
      // wrong template would both show.
      EXPECT_EQ(byName["Type " + std::to_string(type)], count) << "cars made of type " << type;
      total += count;
    }
    // A sum of ten means that no recorded index lies outside 0 to 2.
    EXPECT_EQ(total, 10);
  }
}

// One bad part is enough to stop the whole spawn: the lane without nodes stands beside a good one,
// and still no car is made.
TEST(TrafficVehicleSpawner, RefusesATypelessSpawnerOrANodelessPathWithAnErrorAndNoCars) {
  struct Case {
    const char* what;
    int types;
    int emptyLanes;  // lanes without nodes beside a good one
    bool dropGroup;  // the double-lane group is missing
    const char* reason;
  } cases[] = {
      {"no vehicle templates", 0, 0, false, "no vehicle templates"},
      {"a lane without nodes", 3, 1, false, "has no nodes"},
      {"no double-lane group", 3, 0, true, "has no double-lane group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The errors are expected, so they are kept off the console. The capture is opened before the
    // network is built and lives to the end of the case, so the checks can read it.
    platform::setLogToStderr(false);
    platform::LogCapture log;
    Network net(7, c.types);
    net.lane(net.road(), 3, 0);
    for (int i = 0; i < c.emptyLanes; ++i) net.world->createObject("Empty Lane", &net.road());
    // Takes the good lane with it, as that hangs under the group. net.roads must not be used after
    // this, so it comes after the last call to road().
    if (c.dropGroup) net.world->destroyImmediate(net.roads->object());
    run(*net.world, 0.5f);
    platform::setLogToStderr(true);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "TrafficVehicleSpawner \"Traffic/Spawner\""));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.reason));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "no traffic spawned"));
    EXPECT_TRUE(net.cars().empty());
  }
}

// Two lanes, one open and one closed into a loop, show that only a node without a link is listed.
TEST(TrafficVehicleSpawner, HidesTheMarkersUnderItsParentAndListsOpenEndsAfter260Seconds) {
  Network net(3);
  auto a = net.lane(net.road(), 3, 0);
  auto b = net.lane(net.road(), 2, 10);
  b.back()->m_connectedNode = &b.front()->object();  // a closed loop has no open end
  for (auto* n : a) n->object().addComponent<platform::render::MeshRenderer>();
  // Stands outside "Traffic", so its renderer must stay on.
  auto& house = net.world->createObject("House").addComponent<platform::render::MeshRenderer>();
  net.world->frame(kFrame);
  for (auto* n : a) EXPECT_FALSE(n->getComponent<platform::render::MeshRenderer>()->enabled());
  EXPECT_TRUE(house.enabled());

  // Stops just short of 260 s, and the 3 s below carry the time past it. Frames of a quarter
  // second keep the long wait to about a thousand frames.
  run(*net.world, 258, 0.25f);
  EXPECT_TRUE(net.spawner->emptyNodes.empty());
  run(*net.world, 3, 0.25f);
  ASSERT_EQ(net.spawner->emptyNodes.size(), 1u);
  EXPECT_EQ(net.spawner->emptyNodes[0].get(), &a.back()->object());
}

TEST(TrafficVehicleSpawner, AVehicleCountSharesItsCarsOutOverThePathsEachOnANodeOfItsOwn) {
  // Four lanes of five nodes: four nodes each may take a car (never the last).
  struct Case {
    int count;
    int cars;     // cars made
    // The count shared over four lanes, rounded up: 6 cars lie 2, 2, 1, 1. A count of 40 ends at
    // 16, since four lanes with four usable nodes each hold no more.
    int perLane;  // most cars on one lane
  } cases[] = {{1, 1, 1}, {3, 3, 1}, {4, 4, 1}, {6, 6, 2}, {16, 16, 4}, {40, 16, 4}};
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("count " + std::to_string(c.count) + ", seed " + std::to_string(seed));
      Network net(seed, 3);
      std::vector<std::vector<TrafficPathNode*>> lanes;
      for (int i = 0; i < 4; ++i) lanes.push_back(net.lane(net.road(), 5, i * 10.0f));
      net.spawner->vehicleCount = c.count;
      net.world->frame(0.001f);
      EXPECT_EQ(static_cast<int>(net.drivers().size()), c.cars);
      std::set<SceneObject*> used;
      int most = 0;
      std::vector<int> onLane(lanes.size(), 0);
      for (const auto& ref : net.spawner->spawnObjsList) {
        // insert reports false for a node already in the set, which is how a doubly used node
        // shows up.
        EXPECT_TRUE(used.insert(ref.get()).second) << "two cars on one node";
        for (size_t l = 0; l < lanes.size(); ++l)
          for (size_t i = 0; i < lanes[l].size(); ++i)
            if (&lanes[l][i]->object() == ref.get()) {
              EXPECT_LT(i, lanes[l].size() - 1) << "a car on the last node";
              most = std::max(most, ++onLane[l]);
            }
      }
      // Equality matters: 3 cars with two on one lane would give 2 instead of 1.
      EXPECT_EQ(most, c.perLane) << "the lanes take turns";
      // Holds only while the limit is cars / 3 rounded up. For 16 cars that is 6, and 18 <= 18
      // passes, while 7 would give 21.
      EXPECT_LE(net.spawner->repeatNum * 3, c.cars + 2) << "types still spread evenly";
    }
  }
}

TEST(TrafficVehicleSpawner, MakesNoCarNearThePlayersStart) {
  // Both outcomes are counted because a run without cars passes the distance check with nothing to
  // check.
  int made = 0, skipped = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Network net(seed);
    net.lane(net.road(), 5, 5);  // nodes at x 0, 10, 20, 30, 40
    SceneObject& start = net.world->createObject("Start");
    // Cars may start at x 0, 10, 20 or 30, never on the last node. These lie 20, 10, 0 and 10
    // units from the start, so with a limit of 15 only the node at x 0 can give a car.
    start.transform().setPosition({20, 0, 5});
    start.addComponent<game::level::PlayerCarSpawnerScript>();
    net.world->frame(0.001f);
    auto drivers = net.drivers();
    for (auto* d : drivers) EXPECT_GE(platform::distance(d->transform().position(), {20, 0, 5}), 15);
    (drivers.empty() ? skipped : made) += 1;
  }
  EXPECT_GT(made, 0) << "the far node is still used";
  EXPECT_GT(skipped, 0) << "a lane whose chosen node is near the start gets no car";
}
