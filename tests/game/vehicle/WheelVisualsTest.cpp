// The visual wheels of the shipped cars (the limousine and the four traffic cars): every
// round part of a wheel is a disc whose axis is the car's axle (its right axis), before
// and while the wheel rolls, and every car's tyres stand on the ground under its body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/state/Constants.h"
#include "game/traffic/TrafficFixture.h"
#include "game/vehicle/InputManager.h"
#include "game/vehicle/WheelAlignment.h"
#include "platform/core/World.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneFiles.h"

using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using platform::render::MeshFilter;
using platform::render::MeshShape;

namespace {

constexpr float kFrame = 1.0f / 60;

void run(platform::World& world, float seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) world.frame(kFrame);
}

// A round part of a wheel (a tyre, a rim, a hub) in its own object's space: a primitive
// cylinder stands along its local y; a model's part is measured from its vertices, its
// narrowest extent being the axle.
struct Disc {
  MeshFilter* mesh;
  Vec3 axis;          // local
  float across[2]{};  // the two extents across the axle
  float along = 0;    // the extent along it
};

std::vector<Disc> discs(SceneObject& wheel) {
  std::vector<Disc> out;
  for (MeshFilter* m : wheel.getComponentsInChildren<MeshFilter>()) {
    if (m->shape == MeshShape::Cylinder) {
      out.push_back({m, Vec3::up(), {m->size.x, m->size.z}, m->size.y});
    } else if (m->shape == MeshShape::None && m->mesh && !m->mesh->vertices.empty()) {
      Vec3 lo = m->mesh->vertices.front(), hi = lo;
      for (Vec3 v : m->mesh->vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
      }
      const float e[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
      const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
      int k = int(std::min_element(e, e + 3) - e);
      out.push_back({m, axes[k], {e[(k + 1) % 3], e[(k + 2) % 3]}, e[k]});
    }
  }
  return out;
}

// A wheel's round parts are round (the same across both ways), no longer along the axle than
// across (a tyre, not a barrel), and their axle lies along the car's right axis.
void expectDiscsOnTheAxle(SceneObject& wheel, const Transform& car) {
  std::vector<Disc> parts = discs(wheel);
  ASSERT_FALSE(parts.empty()) << wheel.path();
  for (const Disc& d : parts) {
    SCOPED_TRACE(d.mesh->object().path());
    // (A model's spoked rim spans a little less one way than the other.)
    const float round = d.mesh->shape == MeshShape::Cylinder ? 2e-3f : d.across[0] * 0.1f;
    EXPECT_NEAR(d.across[0], d.across[1], round) << "round section";
    EXPECT_LT(d.along, d.across[0]) << "narrower along the axle than across";
    Vec3 axis = d.mesh->transform().rotation() * d.axis;
    EXPECT_GT(std::fabs(platform::dot(axis, car.right())), 0.999f) << "axis along the axle";
  }
}

// The lowest point of the meshes under `o`, in world space.
float lowestPoint(SceneObject& o) {
  float lowest = 1e9f;
  for (MeshFilter* m : o.getComponentsInChildren<MeshFilter>())
    if (m->mesh)
      for (Vec3 v : m->mesh->vertices) lowest = std::min(lowest, m->transform().transformPoint(v).y);
  return lowest;
}

struct Limousine : ::testing::Test {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  SceneObject* limo = nullptr;
  game::vehicle::InputManager* input = nullptr;
  std::vector<game::vehicle::WheelAlignment*> wheels;

  void SetUp() override {
    game::state::Constants::resetForTests();
    world.setSceneLoader(&files);
    ASSERT_TRUE(world.loadSceneNow("TestTrack"));
    limo = world.findWithTag("Car");
    ASSERT_NE(limo, nullptr);
    input = world.find("InputManager")->getComponent<game::vehicle::InputManager>();
    ASSERT_NE(input, nullptr);
    wheels = limo->getComponentsInChildren<game::vehicle::WheelAlignment>();
    ASSERT_EQ(wheels.size(), 4u);
    run(world, 1.0f);  // settle on the suspension
  }
  Disc tyre(game::vehicle::WheelAlignment& w) {
    for (const Disc& d : discs(w.object()))
      if (d.mesh->object().name() == "Tyre") return d;
    ADD_FAILURE() << "no tyre under " << w.object().path();
    return discs(w.object()).front();
  }
};

}  // namespace

TEST_F(Limousine, WheelsAreDiscsOnTheAxleAtRestRollingAndSteering) {
  for (auto* w : wheels) expectDiscsOnTheAxle(w->object(), limo->transform());
  // Frame by frame (a frame turns a wheel far less than half a turn), so whole turns count.
  std::vector<platform::Quat> last;
  for (auto* w : wheels) last.push_back(tyre(*w).mesh->transform().rotation());
  std::vector<float> rolled(wheels.size(), 0);
  input->AcceleratorDown(nullptr);
  for (int frame = 0; frame < 90; ++frame) {
    world.frame(kFrame);
    for (size_t i = 0; i < wheels.size(); ++i) {
      platform::Quat now = tyre(*wheels[i]).mesh->transform().rotation();
      rolled[i] += platform::angleBetween(last[i], now);
      last[i] = now;
    }
  }
  for (size_t i = 0; i < wheels.size(); ++i) {
    SCOPED_TRACE(wheels[i]->object().path());
    EXPECT_GT(rolled[i], 360) << "rolled";
    expectDiscsOnTheAxle(wheels[i]->object(), limo->transform());
  }

  // Steering turns the front wheels about the car's vertical: their axle stays level.
  input->SteerRightDown();
  run(world, 0.5f);
  const Transform& car = limo->transform();
  int steered = 0;
  for (auto* w : wheels) {
    SCOPED_TRACE(w->object().path());
    float steer = w->CorrespondingCollider->steerAngle;
    for (const Disc& d : discs(w->object())) {
      Vec3 axis = d.mesh->transform().rotation() * d.axis;
      EXPECT_LT(std::fabs(platform::dot(axis, car.up())), 1e-3f) << "level";
      EXPECT_NEAR(std::fabs(platform::dot(axis, car.right())), std::cos(steer * 3.14159265f / 180), 1e-3f);
    }
    if (std::fabs(steer) > 5) ++steered;
  }
  EXPECT_EQ(steered, 2) << "the front wheels steer";
}

TEST_F(Limousine, TyresStandOnTheGroundUnderTheBody) {
  Transform* shell = limo->transform().find("Body");
  ASSERT_NE(shell, nullptr);
  const float bodyBottom = lowestPoint(shell->object());
  for (auto* w : wheels) {
    SCOPED_TRACE(w->object().path());
    platform::physics::WheelHit hit;
    ASSERT_TRUE(w->CorrespondingCollider->getGroundHit(hit));
    Disc t = tyre(*w);
    const float centre = t.mesh->transform().position().y, radius = t.across[0] / 2;
    EXPECT_NEAR(radius, w->CorrespondingCollider->radius, 0.01f) << "the collider's size";
    EXPECT_NEAR(centre - radius, hit.point.y, 0.03f) << "touches the ground";
    EXPECT_GT(centre + radius, bodyBottom + 0.05f) << "reaches up into the wheel arch";
    EXPECT_LT(centre - radius, bodyBottom - 0.05f) << "the body rides clear of the road";
  }
}

TEST(TrafficWheels, EveryTrafficCarsWheelsAreDiscsOnTheAxleWhileItDrivesAndTurns) {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  world.setSceneLoader(&files);
  auto& ahead = traffic_fixture::node(world, nullptr, {40, 0, 40});
  for (const char* name : {"Traffic/Saloon", "Traffic/Van", "Traffic/Taxi", "Traffic/Bus"}) {
    SCOPED_TRACE(name);
    SceneObject* car = world.instantiate(name);
    ASSERT_NE(car, nullptr);
    auto* driver = car->getComponent<game::traffic::TrafficVehicleScript>();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->wheels.size(), 4u);
    for (auto& w : driver->wheels) expectDiscsOnTheAxle(*w.get(), car->transform());
    driver->m_pathNode = &ahead;
    run(world, 1.0f);  // turning toward the node and rolling
    EXPECT_GT(platform::angleBetween(platform::Quat::identity(), car->transform().rotation()), 10)
        << "turned";
    for (auto& w : driver->wheels) {
      EXPECT_GT(platform::angleBetween(car->transform().rotation(), w->transform().rotation()), 5)
          << "rolled";
      expectDiscsOnTheAxle(*w.get(), car->transform());
    }
    world.destroyImmediate(*car);
  }
}

// Each traffic car stands on its tyres: a car's origin is on the road, so every wheel's lowest
// point is at the origin's height, while the body's lowest point rides clear of the road and
// below the tyres' tops (the wheels sit up in their arches).
TEST(TrafficWheels, EveryTrafficCarsTyresTouchTheRoadUnderItsBody) {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  world.setSceneLoader(&files);
  for (const char* name : {"Traffic/Saloon", "Traffic/Van", "Traffic/Taxi", "Traffic/Bus"}) {
    SCOPED_TRACE(name);
    SceneObject* car = world.instantiate(name);
    ASSERT_NE(car, nullptr);
    Transform* body = car->transform().find("Body");
    ASSERT_NE(body, nullptr);
    const float bodyBottom = lowestPoint(body->object());
    EXPECT_GT(bodyBottom, 0.1f) << "the body rides clear of the road";
    auto* driver = car->getComponent<game::traffic::TrafficVehicleScript>();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->wheels.size(), 4u);
    for (auto& w : driver->wheels) {
      SCOPED_TRACE(w->path());
      EXPECT_NEAR(lowestPoint(*w.get()), 0, 0.01f) << "touches the road";
      EXPECT_GT(2 * w->transform().position().y, bodyBottom + 0.05f) << "reaches up into the wheel arch";
    }
    world.destroyImmediate(*car);
  }
}
