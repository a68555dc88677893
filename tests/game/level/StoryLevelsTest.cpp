// The wedding day's levels (5 to 10) played whole in the "Level" scene as the game ships it, the
// way a player gets through them: the objective read, the car stopped in the pick-up spot, the
// pick-up scene watched, the next objective, every checkpoint in turn, the last spot, the final
// scene and the results. The car is put where a player would stop it, lined up with each spot
// and gate as the scene places them, so a level whose objects are missing, unwired or out of
// order stops the run at the step that cannot happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/LevelScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/state/Keys.h"
#include "game/state/LevelsData.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;
using level_test::run;
using level_test::timeUntil;
using platform::ObjectRef;
using platform::SceneObject;

namespace {

constexpr int kLastLevel = 10;
constexpr int kCoinsBefore = 1234;  // a player who has earned coins before
// Centre to centre, a bus and the limousine in line on a lane touch at 8.2 m; a few metres more
// keep the limousine clear of the bus's front sensor too.
constexpr float kClearance = 12;

struct StoryLevels : level_test::ShippedLevel, ::testing::WithParamInterface<int> {
  platform::LogCapture log;
  SceneObject* car = nullptr;

  std::string root() const { return "Level Manager/Level" + std::to_string(GetParam()); }
  bool frozen() { return car->getComponent<platform::physics::Rigidbody>()->isKinematic; }
  /// Stops the car where a player would: on `target`, facing its way, just above the ground.
  /// The gates stand on the town's lanes, where traffic runs: a player queues behind a car that
  /// is in the way, so the limousine is put there only once none is (put into a bus, it would
  /// count as a crash the player could not have had).
  void putCarOn(const SceneObject& target) {
    platform::Vec3 there = target.transform().position();
    auto clear = [&] {
      for (SceneObject* v : world.findAllWithTag("Vehicle")) {
        if (!v->getComponent<game::traffic::TrafficVehicleScript>()) continue;  // the buildings
        platform::Vec3 d = v->transform().position() - there;
        if (std::hypot(d.x, d.z) < kClearance) return false;
      }
      return true;
    };
    if (!clear()) {
      ASSERT_GE(timeUntil(world, clear, 60), 0) << "traffic never cleared " << target.path();
    }
    car->transform().setPosition(there + platform::Vec3{0, 0.3f, 0});
    car->transform().setRotation(target.transform().rotation());
  }
  /// The children of `path`: the figures of a walk.
  std::vector<SceneObject*> figures(const std::string& path) {
    std::vector<SceneObject*> out;
    for (platform::Transform* t : at(path).transform().children()) out.push_back(&t->object());
    return out;
  }
  static bool allActive(const std::vector<SceneObject*>& group) {
    return !group.empty() &&
           std::all_of(group.begin(), group.end(), [](SceneObject* o) { return o->activeInHierarchy(); });
  }
  /// The figures are walking: each goes on along its walk (local x) while the scene films them.
  void expectWalking(const std::vector<SceneObject*>& group, const char* what) {
    std::vector<float> before;
    for (SceneObject* f : group) before.push_back(f->transform().localPosition().x);
    run(world, 0.5f);
    for (size_t i = 0; i < group.size(); ++i)
      EXPECT_GT(group[i]->transform().localPosition().x, before[i] + 0.2f) << what << " " << group[i]->name();
  }
  /// The objective dialog opens with `objective` and closes by itself once it has been typed,
  /// which starts the game again: the game interface back and the car free to drive.
  void readObjective(const std::string& objective) {
    ASSERT_FALSE(objective.empty()) << "the level has nothing to tell the player";
    SceneObject& dialog = at("Canvas/ObjectiveDialog");
    ASSERT_GE(timeUntil(
                  world, [&] { return dialog.activeSelf(); }, 10),
              0)
        << "the objective dialog never opened";
    ASSERT_GE(timeUntil(
                  world, [&] { return !dialog.activeSelf(); }, 15),
              0)
        << "the objective dialog never closed";
    EXPECT_EQ(Constansts::levelObj, objective);
    EXPECT_EQ(at("Canvas/ObjectiveDialog/Dialog/ObjText").getComponent<platform::ui::Text>()->text,
              objective);
    EXPECT_TRUE(active("Canvas/GamePlay"));
  }
};

}  // namespace

TEST_P(StoryLevels, PlayedFromTheObjectiveThroughThePickUpAndTheChainToTheResults) {
  const int level = GetParam();
  const std::string me = root();
  game::state::LevelsData table;
  Prefs::set(world.settings(), Keys::Coins, kCoinsBefore);
  ASSERT_TRUE(loadLevel(level));
  car = world.findWithTag("Car");
  ASSERT_TRUE(car);
  auto* script = at(me).getComponent<LevelScript>();
  ASSERT_TRUE(script) << me;

  // The first objective; the first press of the accelerator starts the clock.
  ASSERT_NO_FATAL_FAILURE(readObjective(table.GetLevelObjective(level - 1)));
  platform::sendMessage(at("Canvas/Time"), "StartTimer");
  EXPECT_FALSE(active(me + "/DropOff")) << "the last spot waits for the pick-up";
  EXPECT_TRUE(active(me + "/PickUp/DestinationIcon"));

  // Stopped in the pick-up spot: about 2.9 s of filling, then the car is held for the scene.
  ASSERT_NO_FATAL_FAILURE(putCarOn(at(me + "/PickUp/PickSpot")));
  float filled = timeUntil(
      world, [&] { return frozen(); }, 6);
  ASSERT_GE(filled, 0) << "the pick-up spot never filled";
  EXPECT_NEAR(filled, 1 / 0.35f, 0.3f);
  EXPECT_FALSE(active(me + "/PickUp/PickSpot"));
  EXPECT_FALSE(active(me + "/PickUp/Parking Point"));
  EXPECT_FALSE(active(me + "/PickUp/DestinationIcon"));
  EXPECT_FALSE(active("Canvas/GamePlay"));

  // The pick-up scene: the spot's camera, then the figures walking to the car's door.
  ASSERT_GE(timeUntil(
                world, [&] { return active(me + "/SpotCam"); }, 1),
            0)
      << "no pick-up scene";
  std::vector<SceneObject*> pickWalk = figures(me + "/PickWalk");
  ASSERT_GE(timeUntil(
                world, [&] { return allActive(pickWalk); }, 4),
            0)
      << "the pick-up figures never came out";
  EXPECT_TRUE(active(me + "/SpotCam"));
  EXPECT_TRUE(frozen());
  expectWalking(pickWalk, "pick-up");
  EXPECT_TRUE(frozen()) << "the car moved during the pick-up scene";

  // The next objective, the last spot's group open, the car free again.
  ASSERT_NO_FATAL_FAILURE(readObjective(script->objText));
  EXPECT_FALSE(active(me + "/SpotCam"));
  EXPECT_TRUE(active(me + "/DropOff"));
  EXPECT_TRUE(active(me + "/DropOff/Parking Point/DestinationIcon"));
  EXPECT_FALSE(frozen());
  for (SceneObject* f : pickWalk) EXPECT_FALSE(f->activeInHierarchy()) << f->name() << " left standing";

  // Every checkpoint in order, each the current one when the car reaches it; the spot waits
  // until the last has been passed.
  SceneObject& spotObject = at(me + "/DropOff/Parking Point/Spot");
  auto* spot = spotObject.getComponent<ParkingSpotColliderScript>();
  ASSERT_TRUE(spot);
  if (SceneObject* chain = world.findByPath(me + "/DropOff/CheckPoints")) {
    int gates = chain->transform().childCount();
    ASSERT_GT(gates, 0);
    for (int passed = 0; passed < gates; ++passed) {
      EXPECT_FALSE(spot->isEnabled) << "the spot opened with " << gates - passed << " checkpoints to go";
      ASSERT_GT(chain->transform().childCount(), 0) << "checkpoints vanished before they were passed";
      SceneObject& current = chain->transform().child(0).object();
      ObjectRef gate(&current);
      std::string name = current.name();
      auto* trigger = current.getComponent<platform::physics::BoxCollider>();
      ASSERT_TRUE(current.activeInHierarchy() && trigger && trigger->enabled())
          << name << " is not the current one";
      ASSERT_NO_FATAL_FAILURE(putCarOn(current));
      ASSERT_GE(timeUntil(
                    world, [&] { return !gate; }, 2),
                0)
          << name << " was never passed";
      run(world, 0.1f);  // the chain moves on 0.05 s after a pass
    }
    EXPECT_EQ(chain->transform().childCount(), 0);
  } else {
    EXPECT_EQ(level, 5) << "only the first chapter drives straight to its last spot";
  }
  EXPECT_TRUE(spot->isEnabled) << "the last spot stays shut after the chain";

  // Stopped in the last spot: 2 s of filling, 0.6 s later the final scene.
  ASSERT_NO_FATAL_FAILURE(putCarOn(spotObject));
  float parked = timeUntil(
      world, [] { return Constansts::isLevelComplete; }, 5);
  ASSERT_GE(parked, 0) << "the parking spot never filled";
  EXPECT_NEAR(parked, 1 / 0.5f, 0.3f);
  EXPECT_TRUE(frozen());
  ASSERT_GE(timeUntil(
                world, [&] { return active(me + "/DropCam"); }, 2),
            0)
      << "no final scene";
  std::vector<SceneObject*> dropWalk = figures(me + "/DropWalk");
  EXPECT_TRUE(allActive(dropWalk)) << "the final scene's figures stayed hidden";
  if (level == kLastLevel) {
    EXPECT_TRUE(allActive(figures(me + "/Guests"))) << "nobody waits at the reception";
  }
  expectWalking(dropWalk, "final scene");

  // The results.
  SceneObject& complete = at("Canvas/LevelCompleteDialog");
  ASSERT_GE(timeUntil(
                world, [&] { return complete.activeSelf(); }, 6),
            0)
      << "the level-complete dialog never opened";
  world.frame(level_test::kFrame);  // its start settles the results
  auto& prefs = world.settings();
  EXPECT_EQ(Prefs::get(prefs, Keys::Coins), kCoinsBefore + table.GetLevelCoins(level - 1));
  int stars = Prefs::levelStars(prefs, level);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_EQ(Prefs::unlockedLevels(prefs), std::min(level + 1, kLastLevel));
  bool last = level == kLastLevel;
  EXPECT_EQ(at("Canvas/LevelCompleteDialog/Dialog/Menu/Next").activeSelf(), !last);
  EXPECT_EQ(at("Canvas/LevelCompleteDialog/Dialog/DayDone").activeSelf(), last);

  EXPECT_FALSE(Constansts::isLevelFail);
  // The car stood on the lanes only for a moment at each gate, put there when they were clear;
  // traffic that ran into it anyway would show here (a third hit fails the level).
  EXPECT_EQ(car->getComponent<CarCollisionDetectionScript>()->hitCount, 0);
  for (const auto& line : log.lines())
    EXPECT_NE(line.level, platform::LogLevel::Error) << "level " << level << ": " << line.text;
}

INSTANTIATE_TEST_SUITE_P(Chapters, StoryLevels, ::testing::Range(5, kLastLevel + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });
