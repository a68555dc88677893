// The traffic as the game ships it: the car and light templates, and the test junction scene
// driven for a few minutes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/traffic/TrafficFixture.h"
#include "game/traffic/TrafficVehicleSpawner.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneFiles.h"

using game::traffic::TrafficLightScript;
using game::traffic::TrafficPathNode;
using game::traffic::TrafficVehicleScript;
using game::traffic::TrafficVehicleSpawner;
using game::traffic::VehicleColliderScript;
using platform::SceneObject;
using platform::Vec3;
using platform::physics::BoxCollider;
using platform::physics::Collider;
using platform::physics::Rigidbody;
using namespace traffic_fixture;

namespace {

struct TrafficAssets : ::testing::Test {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  void SetUp() override { world.setSceneLoader(&files); }
};

}  // namespace

// Takes the car templates one at a time: checks the parts the traffic code relies on, then drives
// the car alone for one second and measures its progress and wheel turn.
TEST_F(TrafficAssets, EveryTrafficCarIsAKinematicVehicleWithAFrontSensorAndSpinningWheels) {
  // A node 500 m ahead is out of reach in the one second driven, so the car keeps straight along z
  // and its z position equals the distance covered.
  auto& far = node(world, nullptr, {0, 0, 500});
  for (const char* name : {"Traffic/Saloon", "Traffic/Van", "Traffic/Taxi", "Traffic/Bus"}) {
    SCOPED_TRACE(name);
    SceneObject* car = world.instantiate(name);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "Vehicle");
    auto* body = car->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    // Each solid collider must carry the tag on its own object, since the root's tag does not pass
    // to its children; triggers such as the front sensor are passed over.
    int solids = 0;
    for (Collider* c : car->getComponentsInChildren<Collider>())
      if (!c->isTrigger) {
        ++solids;
        EXPECT_EQ(c->object().tag(), "Vehicle") << c->object().path();
      }
    EXPECT_GE(solids, 1);
    platform::Transform* front = car->transform().find("Car Front Collider");
    ASSERT_NE(front, nullptr);
    auto* sensor = front->object().getComponent<BoxCollider>();
    ASSERT_TRUE(sensor && sensor->isTrigger);
    EXPECT_NE(front->object().getComponent<VehicleColliderScript>(), nullptr);
    EXPECT_GT(front->localPosition().z, 0) << "at the nose";
    EXPECT_LT(sensor->size.z, VehicleColliderScript::kPlayerCarRange) << "the ray reaches past the sensor";

    auto* driver = car->getComponent<TrafficVehicleScript>();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->wheels.size(), 4u);
    std::vector<platform::Quat> before;
    for (auto& w : driver->wheels) {
      ASSERT_TRUE(w);
      before.push_back(w->transform().localRotation());
    }
    driver->m_pathNode = &far;
    run(world, 1);
    // At a moveSpeed of 6, for example, z must lie between 5.4 and 6.6 after the second.
    EXPECT_NEAR(car->transform().position().z, driver->moveSpeed, driver->moveSpeed * 0.1f);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_GT(platform::angleBetween(before[i], driver->wheels[i]->transform().localRotation()), 5)
          << "wheel " << i;
    // Removed at once so that the next template does not start with this car still on the road.
    world.destroyImmediate(*car);
  }
}

TEST_F(TrafficAssets, TheTrafficLightsLampsShowRedAmberAndGreen) {
  SceneObject& junction = world.createObject("Junction");
  SceneObject* light = world.instantiate("Traffic/TrafficLight", &junction.transform());
  ASSERT_NE(light, nullptr);
  auto* script = light->getComponent<TrafficLightScript>();
  ASSERT_EQ(script->lights.size(), 4u);
  // Index k holds the look of state k + 1. Multisets ignore the order of the renderers but still
  // count duplicates, so a second red lamp in state 1 would fail.
  const std::vector<std::multiset<std::string>> looks = {
      {"TrafficLampRed"}, {"TrafficLampAmber", "TrafficLampRed"}, {"TrafficLampGreen"}, {"TrafficLampAmber"}};
  for (size_t k = 0; k < 4; ++k) {
    std::multiset<std::string> materials;
    for (auto* r : script->lights[k]->getComponentsInChildren<platform::render::MeshRenderer>(true))
      materials.insert(r->material.name);
    EXPECT_EQ(materials, looks[k]) << "state " << k + 1;
  }
  world.frame(kFrame);
  // shownState gives the lit entry's index plus one, so 3 is the green look at index 2; with
  // several entries on it would give 0.
  EXPECT_EQ(shownState(*script), 3) << "a ring of one starts green";
}

// Checks the scene's starting layout, then runs three minutes of traffic, looking at lights and
// cars after every frame; distances and node links are judged at the end.
TEST_F(TrafficAssets, TestJunctionTrafficGoesRoundTheLightsWithoutPilingUp) {
  platform::setLogToStderr(false);
  platform::LogCapture log;
  ASSERT_TRUE(world.loadSceneNow("TestJunction"));
  world.frame(kFrame);
  auto* spawner = world.findComponent<TrafficVehicleSpawner>();
  ASSERT_NE(spawner, nullptr);
  std::vector<TrafficVehicleScript*> cars;
  std::map<std::string, int> types;
  // Solid body parts carry the tag as well, so a car is recognised by its driver script and
  // counted once.
  for (SceneObject* o : world.findAllWithTag("Vehicle"))
    if (auto* d = o->getComponent<TrafficVehicleScript>()) {
      cars.push_back(d);
      ++types[o->name()];
    }
  int lanes = 0;
  for (platform::Transform* road : world.findByPath("Traffic/Path Nodes/Double Lane")->transform().children())
    lanes += road->childCount();
  EXPECT_EQ(static_cast<int>(cars.size()), lanes) << "a car on every lane";
  EXPECT_EQ(types, (std::map<std::string, int>{{"Bus", 2}, {"Saloon", 2}, {"Taxi", 2}, {"Van", 2}}));
  for (auto* r : world.find("Traffic")->getComponentsInChildren<platform::render::MeshRenderer>(true))
    EXPECT_FALSE(r->enabled()) << r->object().path();
  std::vector<TrafficLightScript*> ring =
      world.find("Junction")->getComponentsInChildren<TrafficLightScript>();
  ASSERT_EQ(ring.size(), 4u);
  // No car starts in the junction's mouths or past a stop line (12 m before the centre, the
  // far side 4 m beyond): there the cars turning at the first green swept into it.
  const StartPlaces places = startPlaces(world, longestHalfLength(cars), 16);
  // The last node of a lane is not a start place, so approaches have 5 nodes and exits 9: 16 + 32
  // = 48 places over 8 lanes.
  EXPECT_EQ(places.nodes, 4 * 4 + 4 * 8);  // start places: 4 on each approach, 8 on each exit
  for (const std::string& fault : places.faults) ADD_FAILURE() << fault;

  std::vector<Vec3> start;
  for (auto* c : cars) start.push_back(c->transform().position());
  std::vector<float> travelled(cars.size(), 0);
  for (int f = 0; f < 60 * 180; ++f) {
    std::vector<Vec3> was;
    // Adding up the movement of each frame gives the length driven; the distance from start to end
    // would come out short for a car that circled back.
    for (auto* c : cars) was.push_back(c->transform().position());
    world.frame(kFrame);
    int green = 0;
    for (auto* l : ring) green += l->isRedLight ? 0 : 1;
    // No green at all is allowed too, for moments when every light in the ring counts as red.
    ASSERT_LE(green, 1);
    for (size_t i = 0; i < cars.size(); ++i) {
      travelled[i] += platform::distance(was[i], cars[i]->transform().position());
      // Each pair is compared once, 28 pairs for 8 cars; the 3 m are measured between car origins,
      // not bodies.
      for (size_t j = i + 1; j < cars.size(); ++j)
        ASSERT_GT(platform::distance(cars[i]->transform().position(), cars[j]->transform().position()), 3)
            << cars[i]->object().name() << " and " << cars[j]->object().name() << " ran into each other at "
            << world.time().time() << " s";
    }
  }
  for (size_t i = 0; i < cars.size(); ++i) {
    EXPECT_TRUE(cars[i]->m_pathNode) << "the network has no open end";
    // 300 m in 180 s averages about 1.7 m/s, which leaves room for stops at red.
    EXPECT_GT(travelled[i], 300) << cars[i]->object().name() << " barely moved in 3 minutes";
  }
  // The road ends were linked by touch at start, and the temporary bodies are gone.
  for (TrafficPathNode* n : world.find("Traffic")->getComponentsInChildren<TrafficPathNode>()) {
    EXPECT_EQ(n->getComponent<Rigidbody>(), nullptr) << n->object().path();
    // A decider keeps its ways on in m_possibleNodes, so no m_connectedNode is asked of it.
    if (n->object().name() == "Decider Node") continue;
    EXPECT_TRUE(n->m_connectedNode) << n->object().path();
  }
  platform::setLogToStderr(true);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
}
