// The town as the game ships it (the City/Town template): its path network reaches every
// lane from every lane, no building stands where a traffic car's sensor could reach it, the
// forecourts are free to drive into, and its traffic drives for twenty minutes on several seeds
// without two cars meeting, without gridlock and without a car held by a building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/traffic/TrafficFixture.h"
#include "game/traffic/TrafficVehicleSpawner.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneFiles.h"

using game::traffic::TrafficLightScript;
using game::traffic::TrafficPathNode;
using game::traffic::TrafficVehicleScript;
using game::traffic::TrafficVehicleSpawner;
using platform::SceneObject;
using platform::Vec3;
using platform::physics::BoxCollider;
using platform::physics::Collider;

namespace {

constexpr float kStep = 0.02f;

/// A rectangle on the ground: centre, half sizes along its own axes, and those axes.
struct Rect {
  float cx, cz, hx, hz;
  float ax, az;  // unit x axis (the z axis is (-az, ax))
};

Rect groundRect(const SceneObject& o, Vec3 center, Vec3 size) {
  const platform::Transform& t = o.transform();
  const Vec3 c = t.transformPoint(center);
  const Vec3 s = t.lossyScale();
  const Vec3 x = t.transformDirection({1, 0, 0});
  const float len = std::hypot(x.x, x.z);
  return {c.x, c.z, std::abs(size.x * s.x) / 2, std::abs(size.z * s.z) / 2, x.x / len, x.z / len};
}

Rect boxRect(const BoxCollider& b) { return groundRect(b.object(), b.center, b.size); }

/// Distance from point (px, pz) to the rectangle (0 inside).
float distanceTo(const Rect& r, float px, float pz) {
  const float dx = px - r.cx, dz = pz - r.cz;
  const float u = dx * r.ax + dz * r.az, v = -dx * r.az + dz * r.ax;
  const float ou = std::max(0.0f, std::abs(u) - r.hx), ov = std::max(0.0f, std::abs(v) - r.hz);
  return std::hypot(ou, ov);
}

/// Distance from the segment a–b to the rectangle, sampled every 0.25 m (lanes are straight
/// pieces of a few metres to twelve).
float distanceTo(const Rect& r, Vec3 a, Vec3 b) {
  const float len = platform::distance(a, b);
  const int n = std::max(1, static_cast<int>(len / 0.25f));
  float best = 1e9f;
  for (int i = 0; i <= n; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(n);
    best = std::min(best, distanceTo(r, a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f));
  }
  return best;
}

/// Whether two rectangles overlap (separating axes).
bool overlap(const Rect& a, const Rect& b) {
  const float dx = b.cx - a.cx, dz = b.cz - a.cz;
  const float axes[4][2] = {{a.ax, a.az}, {-a.az, a.ax}, {b.ax, b.az}, {-b.az, b.ax}};
  for (const auto& ax : axes) {
    auto reach = [&](const Rect& r) {
      return r.hx * std::abs(r.ax * ax[0] + r.az * ax[1]) + r.hz * std::abs(-r.az * ax[0] + r.ax * ax[1]);
    };
    if (std::abs(dx * ax[0] + dz * ax[1]) > reach(a) + reach(b)) return false;
  }
  return true;
}

bool isBuilding(const SceneObject& o) { return o.name().find("building") != std::string::npos; }

struct Town {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  SceneObject* town = nullptr;

  explicit Town(uint64_t seed = 1) : world(platform::WorldOptions{seed}) {
    world.setSceneLoader(&files);
    town = world.instantiate("City/Town");
  }

  std::vector<TrafficPathNode*> nodes() const { return town->getComponentsInChildren<TrafficPathNode>(true); }

  /// Where a car can go from `n`: its link, and a decider's choices.
  static std::vector<TrafficPathNode*> next(TrafficPathNode& n) {
    std::vector<TrafficPathNode*> out;
    auto add = [&](const platform::ObjectRef& ref) {
      if (SceneObject* o = ref.get())
        if (auto* p = o->getComponent<TrafficPathNode>()) out.push_back(p);
    };
    if (n.object().name() == "Decider Node" && !n.m_possibleNodes.empty())
      for (const auto& ref : n.m_possibleNodes) add(ref);
    else
      add(n.m_connectedNode);
    return out;
  }

  std::vector<BoxCollider*> buildings() const {
    std::vector<BoxCollider*> out;
    for (BoxCollider* b : town->getComponentsInChildren<BoxCollider>(true))
      if (isBuilding(b->object())) out.push_back(b);
    return out;
  }

  std::vector<TrafficVehicleScript*> cars() {
    std::vector<TrafficVehicleScript*> out;
    for (SceneObject* o : world.findAllWithTag("Vehicle"))
      if (auto* d = o->getComponent<TrafficVehicleScript>()) out.push_back(d);
    return out;
  }
};

}  // namespace

TEST(TownTraffic, EveryLaneReachesEveryOtherThroughTheDeciders) {
  Town t;
  ASSERT_NE(t.town, nullptr);
  const std::vector<TrafficPathNode*> all = t.nodes();
  ASSERT_GT(all.size(), 300u);
  std::map<TrafficPathNode*, std::vector<TrafficPathNode*>> forward, backward;
  for (TrafficPathNode* n : all)
    for (TrafficPathNode* m : Town::next(*n)) {
      forward[n].push_back(m);
      backward[m].push_back(n);
    }
  // Strongly connected: everything is reached from one node, and reaches it (the same walk on
  // the reversed links).
  auto reached = [&](std::map<TrafficPathNode*, std::vector<TrafficPathNode*>>& links) {
    std::set<TrafficPathNode*> seen{all.front()};
    std::vector<TrafficPathNode*> todo{all.front()};
    while (!todo.empty()) {
      TrafficPathNode* n = todo.back();
      todo.pop_back();
      for (TrafficPathNode* m : links[n])
        if (seen.insert(m).second) todo.push_back(m);
    }
    return seen;
  };
  for (auto* links : {&forward, &backward}) {
    const std::set<TrafficPathNode*> seen = reached(*links);
    for (TrafficPathNode* n : all) EXPECT_TRUE(seen.count(n)) << n->object().path();
  }
  // Every decider offers a way on, and the way through a node faces the next one (a car
  // spawned on a node faces along the lane).
  for (TrafficPathNode* n : all) {
    const std::vector<TrafficPathNode*> on = Town::next(*n);
    ASSERT_FALSE(on.empty()) << n->object().path() << " is an open end";
    if (n->object().name() == "Decider Node") continue;
    const Vec3 d = on.front()->transform().position() - n->transform().position();
    const Vec3 heading = platform::Quat::euler({0, n->transform().eulerAngles().y - 90, 0}) * Vec3::forward();
    EXPECT_GT((d.x * heading.x + d.z * heading.z) / std::hypot(d.x, d.z), 0.7f) << n->object().path();
  }
}

// A car started in a junction's mouth, or a bus started with its nose past the stop line, stood
// where the cars turning there sweep: in one town start in twenty-five, two cars met in the
// first seconds.
TEST(TownTraffic, NoCarStartsInAJunctionOrPastAStopLine) {
  Town t;
  t.world.frame(kStep);
  const float half = traffic_fixture::longestHalfLength(t.cars());
  EXPECT_GE(half, 5.0f) << "the bus is among the types";
  // Stop lines lie 12 m before a junction's centre, its far side 4 m beyond.
  const traffic_fixture::StartPlaces places = traffic_fixture::startPlaces(t.world, half, 16);
  EXPECT_EQ(places.nodes, 48 * 7);  // 7 start places on each lane
  EXPECT_EQ(places.lights, 48);
  for (const std::string& fault : places.faults) ADD_FAILURE() << fault;
}

TEST(TownTraffic, NoBuildingWithinSixMetresOfALane) {
  Town t;
  const std::vector<BoxCollider*> buildings = t.buildings();
  ASSERT_GT(buildings.size(), 100u);
  for (BoxCollider* b : buildings) {
    EXPECT_EQ(b->object().tag(), "Vehicle") << b->object().path() << ": hitting it must count as a crash";
    EXPECT_FALSE(b->isTrigger) << b->object().path();
  }
  std::vector<std::pair<Vec3, Vec3>> lanes;
  for (TrafficPathNode* n : t.nodes())
    for (TrafficPathNode* m : Town::next(*n))
      lanes.emplace_back(n->transform().position(), m->transform().position());
  float nearest = 1e9f;
  for (BoxCollider* b : buildings) {
    const Rect r = boxRect(*b);
    for (const auto& [a, c] : lanes) {
      const float d = distanceTo(r, a, c);
      nearest = std::min(nearest, d);
      ASSERT_GE(d, 6.0f) << b->object().path() << " is " << d << " m from the lane through " << a.x << ", "
                         << a.z;
    }
  }
  EXPECT_LT(nearest, 8.0f) << "the check looked at the buildings that line the streets";
}

TEST(TownTraffic, TheGroundIsTheOnlyMeshColliderAndTheForecourtsAreFreeToDriveInto) {
  Town t;
  EXPECT_EQ(t.town->getComponentsInChildren<platform::physics::MeshCollider>(true).size(), 1u);
  int forecourts = 0;
  for (auto* f : t.town->getComponentsInChildren<platform::render::MeshFilter>(true)) {
    if (f->object().name() != "Forecourt") continue;
    ++forecourts;
    Rect apron = groundRect(f->object(), {}, f->size);
    apron.hx -= 0.05f;  // a building may stand at its back edge
    apron.hz -= 0.05f;
    for (BoxCollider* b : t.town->getComponentsInChildren<BoxCollider>(true)) {
      if (b->isTrigger) continue;
      EXPECT_FALSE(overlap(apron, boxRect(*b))) << f->object().path() << " holds " << b->object().path();
    }
  }
  EXPECT_EQ(forecourts, 10);
}

namespace {

std::string describe(TrafficVehicleScript& c) {
  const Vec3 p = c.transform().position();
  const SceneObject* target = c.m_pathNode ? &c.m_pathNode->object() : nullptr;
  return c.object().name() + " at (" + std::to_string(static_cast<int>(p.x)) + ", " +
         std::to_string(static_cast<int>(p.z)) + ") heading " +
         std::to_string(static_cast<int>(c.transform().eulerAngles().y)) + " for " +
         (target ? target->path() : std::string("nothing"));
}

struct DriveResult {
  int cars = 0;
  std::string fault;
};

// Drives the town's traffic for `minutes` and reports the first fault: two cars' bodies
// overlapping, a car that stood for more than two minutes, one that made little way on
// average, or a car's front sensor touching a building.
DriveResult drive(uint64_t seed, float minutes) {
  Town t(seed);
  DriveResult out;
  t.world.frame(kStep);
  std::vector<TrafficVehicleScript*> cars = t.cars();
  out.cars = static_cast<int>(cars.size());
  std::vector<Rect> buildings;
  for (BoxCollider* b : t.buildings()) buildings.push_back(boxRect(*b));
  auto body = [](TrafficVehicleScript* c) {
    return c->object().transform().find("Body")->object().getComponent<BoxCollider>();
  };
  auto sensor = [](TrafficVehicleScript* c) {
    return c->object().transform().find("Car Front Collider")->object().getComponent<BoxCollider>();
  };
  std::vector<float> travelled(cars.size(), 0), still(cars.size(), 0);
  std::vector<Vec3> was(cars.size());
  const int steps = static_cast<int>(minutes * 60 / kStep);
  for (int s = 0; s < steps; ++s) {
    for (size_t i = 0; i < cars.size(); ++i) was[i] = cars[i]->transform().position();
    t.world.frame(kStep);
    const float now = t.world.time().time();
    std::vector<Rect> bodies;
    for (auto* c : cars) {
      Rect r = boxRect(*body(c));
      r.hx -= 0.05f;  // touching is not a crash
      r.hz -= 0.05f;
      bodies.push_back(r);
    }
    for (size_t i = 0; i < cars.size(); ++i) {
      const float d = platform::distance(was[i], cars[i]->transform().position());
      travelled[i] += d;
      still[i] = d > 1e-4f ? 0 : still[i] + kStep;
      if (still[i] > 120) {
        out.fault = cars[i]->object().name() + " stood for two minutes at " + std::to_string(now) + " s";
        return out;
      }
      for (size_t j = i + 1; j < cars.size(); ++j)
        if (overlap(bodies[i], bodies[j])) {
          out.fault =
              describe(*cars[i]) + " and " + describe(*cars[j]) + " met at " + std::to_string(now) + " s";
          return out;
        }
    }
    if (s % 25 == 0)
      for (auto* c : cars) {
        const Rect sr = boxRect(*sensor(c));
        for (const Rect& b : buildings)
          if (overlap(sr, b)) {
            out.fault = c->object().name() + "'s sensor touched a building at " + std::to_string(now) + " s";
            return out;
          }
      }
  }
  for (size_t i = 0; i < cars.size(); ++i) {
    const float average = travelled[i] / (minutes * 60);
    if (average < 0.3f * cars[i]->moveSpeed) {
      out.fault = cars[i]->object().name() + " made " + std::to_string(average) + " m/s on average";
      return out;
    }
  }
  return out;
}

}  // namespace

class TownTrafficDrive : public ::testing::TestWithParam<uint64_t> {};

// Twenty minutes of traffic; the sanitized build, ten times slower, checks the same paths in
// six (its memory and undefined-behaviour checks do not need the long run; shorter runs leave
// a car's average speed too much to the lights it met).
#ifdef LIMO_SANITIZED
constexpr float kSoakMinutes = 6;
#else
constexpr float kSoakMinutes = 20;
#endif

TEST_P(TownTrafficDrive, TwentyMinutesWithoutCrashesOrGridlock) {
  platform::setLogToStderr(false);
  platform::LogCapture log;
  const DriveResult r = drive(GetParam(), kSoakMinutes);
  platform::setLogToStderr(true);
  EXPECT_EQ(r.cars, 48);  // one car a lane
  EXPECT_EQ(r.fault, "");
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TownTrafficDrive, ::testing::Values(1u, 2u, 3u, 4u));
