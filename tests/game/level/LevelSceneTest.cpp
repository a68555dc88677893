// The "Level" scene as the game ships it: each level's targets where the level logic (and the
// autopilot) look for them, and the level-complete orbit finishing its turn in 6 to 12 s at
// every level that ends with it.
#include <gtest/gtest.h>

#include <string>

#include "game/level/CheckPointsScript.h"
#include "game/level/LevelScript.h"
#include "game/level/ObjectiveDialogScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PickSpotColliderScript.h"
#include "game/level/PlayerCarSpawnerScript.h"
#include "game/menus/PauseScript.h"
#include "game/state/Keys.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;

namespace {

struct LevelScene : level_test::ShippedLevel, ::testing::WithParamInterface<int> {
  void load(int level) { ASSERT_TRUE(loadLevel(level)); }
  SceneObject* content(int level) { return world.findByPath("Level Manager/Level" + std::to_string(level)); }
};

}  // namespace

TEST_P(LevelScene, OnlyThisLevelsContentWakesAndTheCarStandsAtItsStart) {
  int level = GetParam();
  load(level);
  for (int n = 1; n <= 10; ++n) {
    ASSERT_TRUE(content(n)) << n;
    EXPECT_EQ(content(n)->activeSelf(), n == level) << n;
  }
  run(world, 0.1f);  // placed 0.05 s after the first frame
  SceneObject& start = at("Level Manager/Level" + std::to_string(level) + "/Start");
  ASSERT_TRUE(start.getComponent<PlayerCarSpawnerScript>());
  SceneObject* car = world.findWithTag("Car");
  ASSERT_TRUE(car);
  EXPECT_LT(platform::distance(car->transform().position(), start.transform().position()), 0.6f);
  // A player who just drives off straight ahead meets nothing for the first 25 m: no lamp post
  // or wall on the line the car stands on (the rays start past its front, across its width).
  auto& physics = platform::physics::PhysicsWorld::of(world);
  platform::Vec3 ahead = start.transform().forward(), right = start.transform().right();
  for (float across : {-0.9f, 0.0f, 0.9f})
    for (float up : {0.5f, 1.2f}) {
      platform::Vec3 from = start.transform().position() + ahead * 3.5f + right * across;
      from.y = up;
      platform::physics::RaycastHit hit;
      EXPECT_FALSE(physics.raycast(from, ahead, 25, hit))
          << "level " << level << ": " << (hit.collider ? hit.collider->object().path() : "?") << " "
          << hit.distance << " m ahead of the start";
    }
}

TEST_P(LevelScene, ChainsAndSpotsKeepTheLayoutTheLevelLogicReads) {
  int level = GetParam();
  load(level);
  std::string root = "Level Manager/Level" + std::to_string(level);
  // The story levels (5 on) hold their last spot, and the checkpoints on the way to it, back
  // until the pick-up: "DropOff" opens when the pick-up scene ends.
  bool story = level >= 5;
  std::string last = story ? root + "/DropOff" : root;
  run(world, 0.2f);
  if (story) {
    EXPECT_FALSE(at(last).activeSelf()) << "the last spot opens after the pick-up";
    at(last).setActive(true);
    run(world, 0.1f);
  }
  bool chained = level != 5;
  if (chained) {
    SceneObject& chain = at(last + "/CheckPoints");
    ASSERT_TRUE(chain.getComponent<CheckPointsScript>());
    int n = static_cast<int>(chain.transform().childCount());
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 9);
    for (int i = 0; i < n; ++i) {
      SceneObject& cp = chain.transform().child(i).object();
      EXPECT_NE(cp.name().find("CheckPoint"), std::string::npos) << cp.name();
      auto* trigger = cp.getComponent<platform::physics::BoxCollider>();
      ASSERT_TRUE(trigger && trigger->isTrigger) << cp.name();
      // Only the current checkpoint can be passed; from the fourth on they wait hidden.
      EXPECT_EQ(trigger->enabled(), i == 0) << cp.name();
      EXPECT_EQ(cp.activeSelf(), i < 3) << cp.name();
    }
  }
  std::string point = last + "/Parking Point";
  SceneObject& parking = at(point);
  ASSERT_GT(parking.transform().childCount(), 0u);
  auto* spot = parking.transform().child(0).object().getComponent<ParkingSpotColliderScript>();
  ASSERT_TRUE(spot) << "the parking spot is the first child of " << point;
  // The direction test does not wrap around 360: a spot facing north must not use it.
  float yaw = parking.transform().eulerAngles().y;
  EXPECT_EQ(spot->isDirectionEnabled, std::abs(yaw) > 1 && std::abs(yaw - 360) > 1) << yaw;
  // Behind a chain the spot waits for its last checkpoint.
  EXPECT_EQ(spot->isEnabled, !chained);
  if (story) {
    auto* pick = at(root + "/PickUp/PickSpot").getComponent<PickSpotColliderScript>();
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->levelScript && pick->gameplayUI && pick->parkingFiller);
    EXPECT_TRUE(at(root + "/PickUp/Parking Point").activeSelf());
    auto* script = content(level)->getComponent<LevelScript>();
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->spotCam && script->sheet && script->carDoor && (script->bride || script->groom) &&
                script->parkingCamera && (script->parkingBride || script->parkingGroom) &&
                script->objDialog && script->levelCompleteDialog && script->nextPickSpot);
    EXPECT_FALSE(script->objText.empty());
    EXPECT_EQ(pick->levelScript.get(), script);
    EXPECT_EQ(spot->levelScript.get(), script);
  } else {
    EXPECT_FALSE(spot->levelScript) << "levels 1-4 end with the orbit camera";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScene, ::testing::Range(1, 11));

class LevelSceneOrbit : public LevelScene {};

TEST_P(LevelSceneOrbit, FinishesItsTurnInSixToTwelveSeconds) {
  int level = GetParam();
  load(level);
  run(world, 0.2f);
  // The car parked on the spot and frozen, as the parking spot leaves it.
  SceneObject& point = at("Level Manager/Level" + std::to_string(level) + "/Parking Point");
  SceneObject* car = world.findWithTag("Car");
  ASSERT_TRUE(car);
  car->getComponent<platform::physics::Rigidbody>()->isKinematic = true;
  car->transform().setPosition(point.transform().position() + platform::Vec3{0, 0.3f, 0});
  car->transform().setRotation(point.transform().rotation());
  run(world, 0.1f);
  SceneObject& orbit = at("LevelCompleteCamera");
  SceneObject& dialog = at("Canvas/LevelCompleteDialog");
  ASSERT_FALSE(dialog.activeSelf());
  world.find("Main Camera")->setActive(false);
  orbit.setActive(true);
  float turn = timeUntil(
      world, [&] { return dialog.activeSelf(); }, 20);
  EXPECT_GE(turn, 6) << "level " << level << ": spot at x " << point.transform().position().x;
  EXPECT_LE(turn, 12) << "level " << level << ": spot at x " << point.transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneOrbit, ::testing::Values(1, 2, 3, 4));

namespace {
struct FirstLevelCard : level_test::ShippedLevel {};
}  // namespace

// The first time level 1 is played, the controls card opens with the objective and holds the
// level (the objective waits to be typed) until it is closed; then never again by itself.
TEST_F(FirstLevelCard, OpensWithTheObjectiveHoldsTheLevelAndIsSeenOnce) {
  ASSERT_TRUE(loadLevel(1, false));
  float shown = timeUntil(
      world, [&] { return active("Canvas/ControlsCard/Panel"); }, 3);
  EXPECT_LT(shown, 1.5f);
  EXPECT_TRUE(active("Canvas/ObjectiveDialog"));
  EXPECT_NEAR(world.time().timeScale(), game::menus::PauseScript::kPausedTimeScale, 1e-9);
  run(world, 5);  // the objective would have typed and closed by now
  EXPECT_TRUE(active("Canvas/ObjectiveDialog")) << "held while the card is read";
  EXPECT_FALSE(active("Canvas/GamePlay"));
  ASSERT_TRUE(world.ui().click(at("Canvas/ControlsCard/Panel/GotIt")));
  run(world, 0.1f);
  EXPECT_FALSE(active("Canvas/ControlsCard"));
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.settings().getInt(game::state::Keys::ControlsCardSeen, 0), 1);
  EXPECT_LT(timeUntil(
                world, [&] { return active("Canvas/GamePlay"); }, 8),
            6)
      << "the level goes on";

  platform::World again;
  again.setSceneLoader(&files);
  again.settings().setInt(game::state::Keys::ControlsCardSeen, 1);
  ASSERT_TRUE(again.loadSceneNow("Level"));
  run(again, 1.5f);
  platform::SceneObject* card = again.findByPath("Canvas/ControlsCard");
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->activeInHierarchy());
  EXPECT_EQ(again.time().timeScale(), 1);
}
