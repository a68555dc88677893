// The route arrow: what it points at as a level goes on (the next checkpoint, the pick-up
// spot, the parking spot once open, nothing once the level is over), which way it points on the
// screen as the car turns, the distance under it, and when it goes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/CheckPointsScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PickSpotColliderScript.h"
#include "game/level/RouteArrowScript.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using platform::SceneObject;
using platform::Vec3;
using platform::World;

namespace {

// A level's content (a chain of two checkpoints, a pick-up spot and a parking spot behind the
// chain), the car, and the arrow on a canvas with the spot's ring.
struct ArrowRig {
  World world;
  SceneObject* car = nullptr;
  SceneObject* chain = nullptr;
  SceneObject* checkpoints[2] = {};
  PickSpotColliderScript* pick = nullptr;
  ParkingSpotColliderScript* parking = nullptr;
  RouteArrowScript* arrow = nullptr;
  SceneObject* ring = nullptr;
  platform::ui::Text* distance = nullptr;

  ArrowRig() {
    World::BuildScope scope(world);
    car = &world.createObject("Limousine");
    car->setTag("Car");
    SceneObject& content = world.createObject("Level1");
    chain = &world.createObject("CheckPoints", &content.transform());
    for (int i = 0; i < 2; ++i) {
      checkpoints[i] = &world.createObject("CheckPoint" + std::to_string(i + 1), &chain->transform());
      checkpoints[i]->addComponent<platform::physics::BoxCollider>().isTrigger = true;
      checkpoints[i]->transform().setPosition({0, 0, 40.0f * (i + 1)});
    }
    chain->addComponent<CheckPointsScript>();
    SceneObject& pickUp = world.createObject("PickUp", &content.transform());
    SceneObject& pickSpot = world.createObject("PickSpot", &pickUp.transform());
    pickSpot.transform().setPosition({-30, 0, 0});
    pick = &pickSpot.addComponent<PickSpotColliderScript>();
    SceneObject& point = world.createObject("Parking Point", &content.transform());
    SceneObject& spot = world.createObject("Spot", &point.transform());
    spot.transform().setPosition({30, 0, 0});
    parking = &spot.addComponent<ParkingSpotColliderScript>();

    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<platform::ui::Canvas>();
    ring = &world.createObject("ParkingRing", &canvas.transform());
    ring->setActive(false);
    SceneObject& holder = world.createObject("RouteArrow", &canvas.transform());
    SceneObject& pointer = world.createObject("Pointer", &holder.transform());
    SceneObject& picture = world.createObject("Arrow", &pointer.transform());
    picture.addComponent<platform::ui::RectTransform>().size = {60, 60};
    distance = &world.createObject("Distance", &pointer.transform()).addComponent<platform::ui::Text>();
    arrow = &holder.addComponent<RouteArrowScript>();
    arrow->content = &content;
    arrow->pointer = &pointer;
    arrow->arrow = &picture;
    arrow->distanceText = distance;
    arrow->ring = ring;
  }
  void frame() { world.frame(level_test::kFrame); }
  bool shown() { return arrow->pointer->activeInHierarchy(); }
  /// Where the arrow points on the screen: degrees clockwise from straight up.
  float screenHeading() {
    auto c = world.ui().screenCorners(*arrow->arrow);
    platform::Vec2 up = c[1] - c[0];  // bottom left to top left
    return std::atan2(up.x, up.y) * 57.2957795f;
  }
  /// The car at (0, 0, 0) heading `yaw` degrees (0 along +z, 90 along +x).
  void placeCar(float yaw) {
    car->transform().setPosition({0, 0, 0});
    car->transform().setEulerAngles({0, yaw, 0});
  }
};

using RouteArrow = level_test::LevelTest;

}  // namespace

TEST_F(RouteArrow, PointsAtTheNextCheckpointThenThePickUpThenTheOpenParkingSpot) {
  ArrowRig rig;
  rig.frame();
  RouteTarget route;
  route.gather(*rig.world.findByPath("Level1"));
  EXPECT_EQ(route.current(), rig.checkpoints[0]);
  // Just passed (destroyed at the end of the frame, the next one opens 0.05 s later): the next
  // one is the target at once, so the arrow does not blink.
  rig.world.destroy(*rig.checkpoints[0]);
  EXPECT_EQ(route.current(), rig.checkpoints[1]);
  rig.frame();
  rig.world.destroy(*rig.checkpoints[1]);
  rig.frame();
  EXPECT_EQ(route.current(), &rig.pick->object());
  rig.pick->isOnSpot = true;  // reached: the parking spot waits for the chain's message
  EXPECT_FALSE(rig.parking->isEnabled);
  EXPECT_EQ(route.current(), nullptr);
  rig.parking->EnableParkingSpot();
  EXPECT_EQ(route.current(), &rig.parking->object());
  Constansts::isLevelComplete = true;
  EXPECT_EQ(route.current(), nullptr);
  Constansts::isLevelComplete = false;
  Constansts::isLevelFail = true;
  EXPECT_EQ(route.current(), nullptr);
}

TEST_F(RouteArrow, AHiddenChainOrSpotIsNoTarget) {
  ArrowRig rig;
  rig.chain->setActive(false);  // a drop-off's chain waits hidden until the pick-up is done
  rig.frame();
  RouteTarget route;
  route.gather(*rig.world.findByPath("Level1"));
  EXPECT_EQ(route.current(), &rig.pick->object());
  rig.pick->object().setActive(false);
  rig.parking->EnableParkingSpot();
  EXPECT_EQ(route.current(), &rig.parking->object());
  rig.chain->setActive(true);
  EXPECT_EQ(route.current(), rig.checkpoints[0]);
}

TEST_F(RouteArrow, TurnsOnTheScreenAsTheCarTurnsAndShowsTheDistance) {
  struct Case {
    float carYaw;
    Vec3 target;
    float heading;  // on the screen, clockwise from up
    const char* distance;
  } cases[] = {
      {0, {0, 0, 40}, 0, "40 m"},        // dead ahead
      {0, {20, 0, 20}, 45, "28 m"},      // ahead on the right
      {90, {20, 0, 20}, -45, "28 m"},    // the car turned right: now ahead on the left
      {180, {20, 0, 20}, -135, "28 m"},  // behind on the left
      {-90, {0, 0, 154}, 90, "150 m"},   // square on the right; tens of metres when far
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "car heading " << c.carYaw);
    ArrowRig rig;
    rig.checkpoints[0]->transform().setPosition(c.target);
    rig.placeCar(c.carYaw);
    rig.frame();
    ASSERT_TRUE(rig.shown());
    float off = std::remainder(rig.screenHeading() - c.heading, 360.0f);
    EXPECT_NEAR(off, 0, 0.5f) << "arrow at " << rig.screenHeading();
    EXPECT_EQ(rig.distance->text, c.distance);
  }
}

TEST_F(RouteArrow, GoesWithNothingToDriveToWithoutACarAndWhileTheRingFills) {
  ArrowRig rig;
  rig.frame();
  EXPECT_TRUE(rig.shown());
  rig.ring->setActive(true);  // the car is on the spot
  rig.frame();
  EXPECT_FALSE(rig.shown());
  rig.ring->setActive(false);
  rig.frame();
  EXPECT_TRUE(rig.shown());
  rig.car->setTag("Untagged");
  rig.frame();
  EXPECT_FALSE(rig.shown());
  rig.car->setTag("Car");
  rig.frame();
  EXPECT_TRUE(rig.shown());
  Constansts::isLevelFail = true;
  rig.frame();
  EXPECT_FALSE(rig.shown());
}

TEST(RouteArrowDistance, WholeMetresNearAndTensFar) {
  struct Case {
    float metres;
    int shown;
  } cases[] = {{0.4f, 0}, {12.5f, 13}, {99.4f, 99}, {99.6f, 100}, {154, 150}, {156, 160}, {1004, 1000}};
  for (const Case& c : cases) EXPECT_EQ(RouteArrowScript::shownMetres(c.metres), c.shown) << c.metres;
}
