// A failing crash while the parking ring fills, in a small world with real physics: the car's
// wheel colliders rest in the spot's trigger, the crash handling freezes the car and hides the
// spot's "Parking Point" (the trigger with it, so every wheel leaves), and a continue brings
// them back.
#include <gtest/gtest.h>

#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::Vec3;
using platform::World;

namespace {

struct CrashInTheSpot : level_test::LevelTest {
  World world;
  SceneObject* car = nullptr;
  SceneObject* ringBg = nullptr;
  SceneObject* taxi = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  platform::ui::Image* ring = nullptr;
  ParkingSpotColliderScript* parking = nullptr;
  CarCollisionDetectionScript* crash = nullptr;

  void SetUp() override {
    level_test::LevelTest::SetUp();
    SceneObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<platform::render::Camera>();
    world.createObject("CarHitCamera");
    world.createObject("GamePlay");
    SceneObject& canvas = world.createObject("Canvas");
    ringBg = &world.createObject("ParkingRing", &canvas.transform());
    ring = &world.createObject("ParkingFiller", &ringBg->transform()).addComponent<platform::ui::Image>();
    ring->fillAmount = 0;

    SceneObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 30});
    ground.addComponent<platform::physics::BoxCollider>().size = {100, 1, 100};
    SceneObject& level = world.createObject("Level1");
    SceneObject& point = world.createObject("Parking Point", &level.transform());
    SceneObject& spot = world.createObject("Spot", &point.transform());
    spot.transform().setPosition({0, 0.5f, 30});
    auto& box = spot.addComponent<platform::physics::BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 1, 7};
    parking = &spot.addComponent<ParkingSpotColliderScript>();

    car = &world.createObject("Limousine");
    car->setTag("Car");
    car->transform().setPosition({0, 0.6f, 30});
    body = &car->addComponent<platform::physics::Rigidbody>();
    body->mass = 1500;
    const char* const names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    const Vec3 offsets[] = {{-0.8f, 0, 1.8f}, {0.8f, 0, 1.8f}, {-0.8f, 0, -1.8f}, {0.8f, 0, -1.8f}};
    for (int i = 0; i < 4; ++i) {
      SceneObject& wheel = world.createObject(names[i], &car->transform());
      wheel.transform().setLocalPosition(offsets[i]);
      wheel.addComponent<platform::physics::WheelCollider>().radius = 0.35f;
    }
    crash = &car->addComponent<CarCollisionDetectionScript>();
    taxi = &world.createObject("Taxi");
    taxi->setTag("Vehicle");
  }
  void collide() {
    platform::physics::Collision c;
    c.gameObject = taxi;
    c.contacts.push_back({{1, 1, 31}, {0, 0, -1}, 0, 100});
    crash->onCollisionEnter(c);
  }
  /// Settles the car in the spot and lets the ring fill for `seconds`.
  void parkFor(float seconds) {
    ASSERT_GT(timeUntil(
                  world, [&] { return parking->fillSprite; }, 2),
              0);
    run(world, seconds);
    ASSERT_EQ(parking->wheelColliderCount, 4);
  }
  /// Three counted hits: the level fails and the crash plays until the car is frozen.
  void failTheLevel() {
    for (int i = 0; i < 3; ++i) collide();
    ASSERT_TRUE(Constansts::isLevelFail);
    run(world, 1);
    ASSERT_TRUE(body->isKinematic);
  }
};

TEST_F(CrashInTheSpot, TheRingKeepsItsFillThroughTheCrashAndCarriesOnAfterAContinue) {
  parkFor(0.8f);
  float before = ring->fillAmount;
  ASSERT_GT(before, 0.3f);
  failTheLevel();
  float held = ring->fillAmount;
  EXPECT_EQ(parking->wheelColliderCount, 0);  // the hidden trigger let every wheel go
  EXPECT_GE(held, before);
  EXPECT_GT(held, 0.3f);
  EXPECT_TRUE(ringBg->activeSelf());
  run(world, 2);
  EXPECT_EQ(ring->fillAmount, held);
  EXPECT_FALSE(Constansts::isLevelComplete);

  // Continued in place: the wheels come back in and the ring fills on from where it stopped.
  crash->ContinueFromCrash();
  float done = timeUntil(
      world, [] { return Constansts::isLevelComplete; }, 3);
  EXPECT_GT(done, 0);
  EXPECT_LT(done, (1 - held) / 0.5f + 0.25f);
  EXPECT_EQ(parking->wheelColliderCount, 4);
}

TEST_F(CrashInTheSpot, AfterAContinueAWheelLeavingEmptiesTheRingAgain) {
  parkFor(0.8f);
  failTheLevel();
  crash->ContinueFromCrash();
  run(world, 0.3f);
  ASSERT_EQ(parking->wheelColliderCount, 4);
  ASSERT_GT(ring->fillAmount, 0.4f);
  // Drives forward until the front wheels are past the spot's end.
  for (int i = 0; i < 60 && parking->wheelColliderCount == 4; ++i) {
    body->isKinematic = true;
    car->transform().setPosition(car->transform().position() + Vec3{0, 0, 0.1f});
    world.frame(level_test::kFrame);
  }
  EXPECT_LT(parking->wheelColliderCount, 4);
  EXPECT_EQ(ring->fillAmount, 0);
  EXPECT_FALSE(ringBg->activeSelf());
  run(world, 1);
  EXPECT_EQ(ring->fillAmount, 0);
  EXPECT_FALSE(Constansts::isLevelComplete);
}

}  // namespace
