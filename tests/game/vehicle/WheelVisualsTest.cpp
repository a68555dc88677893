// The visual wheels of the shipped cars (the limousine and the four traffic cars): every
// cylinder of a wheel is a round disc whose axis is the car's axle (its right axis), before
// and while the wheel rolls, and the limousine's tyres stand on the ground under its body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/traffic/TrafficFixture.h"
#include "game/state/Constants.h"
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

std::vector<MeshFilter*> cylinders(SceneObject& wheel) {
  std::vector<MeshFilter*> out;
  for (MeshFilter* m : wheel.getComponentsInChildren<MeshFilter>())
    if (m->shape == MeshShape::Cylinder) out.push_back(m);
  return out;
}

// A cylinder's axis is its local y and its section spans local x and z: a wheel's cylinders
// are round (x = z), no longer along the axle than across (a tyre, not a barrel), and their
// axis lies along the car's right axis.
void expectDiscsOnTheAxle(SceneObject& wheel, const Transform& car) {
  std::vector<MeshFilter*> parts = cylinders(wheel);
  ASSERT_FALSE(parts.empty()) << wheel.path();
  for (MeshFilter* m : parts) {
    SCOPED_TRACE(m->object().path());
    EXPECT_NEAR(m->size.x, m->size.z, 1e-4f) << "round section";
    EXPECT_LT(m->size.y, m->size.x) << "narrower along the axle than across";
    Vec3 axis = m->transform().rotation() * Vec3::up();
    EXPECT_GT(std::fabs(platform::dot(axis, car.right())), 0.999f) << "axis along the axle";
  }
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
  MeshFilter& tyre(game::vehicle::WheelAlignment& w) {
    Transform* t = w.transform().find("Tyre");
    EXPECT_NE(t, nullptr) << w.object().path();
    return *t->object().getComponent<MeshFilter>();
  }
};

}  // namespace

TEST_F(Limousine, WheelsAreDiscsOnTheAxleAtRestRollingAndSteering) {
  for (auto* w : wheels) expectDiscsOnTheAxle(w->object(), limo->transform());
  // Frame by frame (a frame turns a wheel far less than half a turn), so whole turns count.
  std::vector<platform::Quat> last;
  for (auto* w : wheels) last.push_back(tyre(*w).transform().rotation());
  std::vector<float> rolled(wheels.size(), 0);
  input->AcceleratorDown(nullptr);
  for (int frame = 0; frame < 90; ++frame) {
    world.frame(kFrame);
    for (size_t i = 0; i < wheels.size(); ++i) {
      platform::Quat now = tyre(*wheels[i]).transform().rotation();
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
    for (MeshFilter* m : cylinders(w->object())) {
      Vec3 axis = m->transform().rotation() * Vec3::up();
      EXPECT_LT(std::fabs(platform::dot(axis, car.up())), 1e-3f) << "level";
      EXPECT_NEAR(std::fabs(platform::dot(axis, car.right())), std::cos(steer * 3.14159265f / 180), 1e-3f);
    }
    if (std::fabs(steer) > 5) ++steered;
  }
  EXPECT_EQ(steered, 2) << "the front wheels steer";
}

TEST_F(Limousine, TyresStandOnTheGroundUnderTheBody) {
  Transform* chassis = limo->transform().find("Body/Chassis");
  ASSERT_NE(chassis, nullptr);
  MeshFilter* body = chassis->object().getComponent<MeshFilter>();
  ASSERT_NE(body, nullptr);
  const float bodyBottom = chassis->position().y - body->size.y / 2;
  for (auto* w : wheels) {
    SCOPED_TRACE(w->object().path());
    platform::physics::WheelHit hit;
    ASSERT_TRUE(w->CorrespondingCollider->getGroundHit(hit));
    MeshFilter& t = tyre(*w);
    const float centre = t.transform().position().y, radius = t.size.x / 2;
    EXPECT_NEAR(centre - radius, hit.point.y, 0.03f) << "touches the ground";
    EXPECT_GT(centre + radius, bodyBottom + 0.05f) << "reaches up into the wheel arch";
    EXPECT_LT(centre, bodyBottom) << "hangs below the body";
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
    EXPECT_GT(platform::angleBetween(platform::Quat::identity(), car->transform().rotation()), 10) << "turned";
    for (auto& w : driver->wheels) {
      EXPECT_GT(platform::angleBetween(car->transform().rotation(), w->transform().rotation()), 5) << "rolled";
      expectDiscsOnTheAxle(*w.get(), car->transform());
    }
    world.destroyImmediate(*car);
  }
}
