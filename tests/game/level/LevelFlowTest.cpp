// Whole levels on a small code-built level scene: from load to the level-complete dialog, and
// to the fail dialog after three crashes.
#include <gtest/gtest.h>

#include "game/level/CarBodyCollisionScript.h"
#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/CheckPointsScript.h"
#include "game/level/LevelCompleteScript.h"
#include "game/level/LevelFailScript.h"
#include "game/level/LevelManagerScript.h"
#include "game/level/LevelScript.h"
#include "game/level/ObjectiveDialogScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PlayerCarSpawnerScript.h"
#include "game/level/TimeScript.h"
#include "game/presentation/AutoType.h"
#include "game/state/Keys.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/FixtureScenes.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::World;

namespace {

// Adds an object under `parent` and returns it, so a call can go straight on to `addComponent`.
// With `active` false the object is already off when the caller adds components.
SceneObject& child(World& w, const char* name, SceneObject& parent, bool active = true) {
  SceneObject& o = w.createObject(name, &parent.transform());
  o.setActive(active);
  return o;
}

// Builds the scene that the loader runs for "Level". Objects come first and the scripts that point
// at them later, so each pointer has a target when it is set; the manager and the objective
// dialog, which refer to each other, come last. The interface, the car, the dialogs and the
// level's content start switched off, and the tests rely on the scripts to turn them on.
void buildLevel(World& w) {
  SceneObject& gamePlay = w.createObject("GamePlay");
  gamePlay.setActive(false);
  SceneObject& buttons = child(w, "Buttons", gamePlay, false);
  SceneObject& ringBg = child(w, "Ring", gamePlay);
  child(w, "ParkingFiller", ringBg).addComponent<platform::ui::Image>().fillAmount = 0;
  child(w, "CautionTextImage", gamePlay);
  child(w, "TurnAroundTextImage", gamePlay);
  SceneObject& sheet = w.createObject("Sheet");
  SceneObject& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<platform::render::Camera>();
  w.createObject("CarHitCamera");
  auto& clock = w.createObject("Time").addComponent<TimeScript>();

  SceneObject& car = w.createObject("Limousine");
  car.setTag("Car");
  car.addComponent<platform::physics::Rigidbody>().useGravity = false;
  child(w, "Sounds", car);
  for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
    child(w, name, car).addComponent<platform::physics::SphereCollider>();
  SceneObject& body = child(w, "CarBody", car);
  body.addComponent<platform::physics::BoxCollider>().isTrigger = true;
  body.addComponent<CarBodyCollisionScript>();
  car.addComponent<CarCollisionDetectionScript>();
  // Switched off only once its parts are in place. The tests find the car by path, and the first
  // one checks that loading has put it at the spawn.
  car.setActive(false);

  SceneObject& dialogRoot = w.createObject("ObjectiveDialog");
  SceneObject& panel = child(w, "Dialog", dialogRoot);
  auto& typer = panel.addComponent<game::presentation::AutoType>();
  // A short pause keeps the typing of the objective well within the ten seconds that `SetUp` waits
  // for the buttons.
  typer.letterPause = 0.01f;
  SceneObject& objLabel = child(w, "ObjText", panel);
  auto& objText = objLabel.addComponent<platform::ui::Text>();
  dialogRoot.setActive(false);

  SceneObject& canvas = w.createObject("Canvas");
  SceneObject& fail = child(w, "LevelFailDialog", canvas);
  SceneObject& failPanel = child(w, "Dialog", fail);
  child(w, "Menu", failPanel);
  child(w, "Sheet", failPanel);
  fail.addComponent<LevelFailScript>().screenShot =
      &child(w, "Picture", fail, false).addComponent<platform::ui::RawImage>();
  fail.setActive(false);
  child(w, "WatchVideoDialog", canvas, false);
  child(w, "CarRecoverTimer", canvas, false);

  SceneObject& complete = w.createObject("LevelCompleteDialog");
  SceneObject& completePanel = child(w, "Dialog", complete);
  child(w, "Menu", completePanel);
  child(w, "Sheet", completePanel);
  SceneObject& stars = child(w, "Stars", complete, false);
  for (int i = 0; i < 3; ++i) child(w, "Star", stars);
  auto& results = complete.addComponent<LevelCompleteScript>();
  // The same clock that the tests read through `clock()`, so the results and the checks work from
  // one time.
  results.timer = &clock;
  results.stars = &stars;
  results.levelCoinsText = &child(w, "Coins", complete).addComponent<platform::ui::Text>();
  complete.setActive(false);

  SceneObject& managerObject = w.createObject("Level Manager");
  SceneObject& content = child(w, "Level1", managerObject, false);
  SceneObject& spawn = child(w, "Spawn", content);
  // The flow test expects the car at this z of -50 right after the load.
  spawn.transform().setPosition({0, 0, -50});
  spawn.addComponent<PlayerCarSpawnerScript>();
  SceneObject& chain = child(w, "CheckPoints", content);
  for (int i = 0; i < 2; ++i) {
    SceneObject& cp = child(w, ("CheckPoint" + std::to_string(i)).c_str(), chain);
    cp.transform().setPosition({0, 0, 100.0f + 10 * i});  // away from the car's path
    auto& trigger = cp.addComponent<platform::physics::BoxCollider>();
    trigger.isTrigger = true;
    // Starts off, and the flow test asserts that each checkpoint is on before it enters it, so the
    // level's scripts have to enable it.
    trigger.setEnabled(false);
  }
  chain.addComponent<CheckPointsScript>();
  SceneObject& point = child(w, "Parking Point", content);
  auto& spot = child(w, "Spot", point).addComponent<ParkingSpotColliderScript>();
  auto& story = content.addComponent<LevelScript>();
  story.parkingCamera = &child(w, "ParkingCam", content, false);
  story.levelCompleteDialog = &complete;
  spot.levelScript = &story;

  // The fields below are filled after `addComponent` returns, so the script can't count on them
  // during that call.
  auto& manager = managerObject.addComponent<LevelManagerScript>();
  manager.gameUI = &gamePlay;
  manager.cars = {&car};
  manager.controls = {&buttons};
  manager.objectiveDialog = &dialogRoot;
  manager.sheet = &sheet;
  auto& dialog = dialogRoot.addComponent<ObjectiveDialogScript>();
  dialog.levelManager = &manager;
  dialog.dialog = &panel;
  dialog.objText = &objText;
  dialog.autoType = &typer;
}

struct LevelFlow : level_test::LevelTest {
  World world;
  testing_support::FixtureScenes scenes;

  // Brings the level to the point where the player drives. The level number is set after the base
  // `SetUp`, which resets that state, and before the load. `timeUntil` gives -1 when its limit
  // runs out, so a result above 0 proves that the buttons appeared.
  void SetUp() override {
    LevelTest::SetUp();
    scenes.add("Level", &buildLevel).add("LoadingScene", [](World& w) { w.createObject("Loading"); });
    world.setSceneLoader(&scenes);
    Constansts::levelNum = 1;
    ASSERT_TRUE(world.loadSceneNow("Level"));
    // The objective is typed and the dialog closes; the first press of the accelerator.
    ASSERT_GT(timeUntil(
                  world, [&] { return world.find("GamePlay/Buttons") != nullptr; }, 10),
              0);
    platform::sendMessage(*world.find("Time"), "StartTimer");
  }
  // Also finds objects that are switched off, which the tests need to poll a dialog before it
  // opens. The path must exist, as the result is dereferenced at once.
  SceneObject& at(const char* path) { return *world.findByPath(path); }
  // Returns the base type, so it serves the wheels' spheres and the checkpoints' boxes alike.
  platform::physics::Collider& collider(const char* path) {
    SceneObject* o = world.findByPath(path);
    EXPECT_TRUE(o) << path;
    return *o->getComponent<platform::physics::Collider>();
  }
  float clock() { return at("Time").getComponent<TimeScript>()->gameTime; }
};

}  // namespace

// Calls the trigger handlers directly instead of driving the car into the colliders, so the order
// of events is fixed and only the waits depend on frames.
TEST_F(LevelFlow, FromLoadThroughTheChainToTheLevelCompleteDialog) {
  EXPECT_NEAR(at("Limousine").transform().position().z, -50, 1e-4);
  run(world, 2);
  auto& body = *at("Limousine/CarBody").getComponent<CarBodyCollisionScript>();
  auto& spot = *at("Level Manager/Level1/Parking Point/Spot").getComponent<ParkingSpotColliderScript>();
  // The spot waits behind the chain: wheels only raise the caution message.
  spot.onTriggerEnter(collider("Limousine/Wheel_FL"));
  EXPECT_TRUE(world.find("CautionTextImage"));
  // Takes the wheel out again, so its entry with the other three later is a fresh one.
  spot.onTriggerExit(collider("Limousine/Wheel_FL"));
  for (const char* cp :
       {"Level Manager/Level1/CheckPoints/CheckPoint0", "Level Manager/Level1/CheckPoints/CheckPoint1"}) {
    ASSERT_TRUE(collider(cp).enabled()) << cp;
    body.onTriggerEnter(collider(cp));
    // Six frames, in which the chain must enable the next checkpoint before the loop asserts it.
    run(world, 0.1f);
  }
  ASSERT_TRUE(spot.isEnabled);
  for (const char* wheel :
       {"Limousine/Wheel_FL", "Limousine/Wheel_FR", "Limousine/Wheel_RL", "Limousine/Wheel_RR"})
    spot.onTriggerEnter(collider(wheel));
  // One stay call is enough here: after it only frames run, and the level must complete about 2
  // seconds later.
  spot.onTriggerStay(collider("Limousine/Wheel_FL"));
  float full = timeUntil(world, [] { return Constansts::isLevelComplete; });
  // The tolerance is three frames at 60 a second. A timeout returns -1 and fails here too.
  EXPECT_NEAR(full, 2, 0.05f);
  float clockAtEnd = clock();
  float dialog = timeUntil(world, [&] { return at("LevelCompleteDialog").activeSelf(); });
  // Counted from the frame in which the level became complete, so the dialog is due 5.1 seconds
  // after that.
  EXPECT_NEAR(dialog, 0.6f + 4.5f, 0.05f);
  world.frame(level_test::kFrame);
  // The clock must have stood still since completion, through the whole wait for the dialog.
  EXPECT_EQ(clock(), clockAtEnd);
  // The frames run since `StartTimer` come to about 4.2 seconds (2 + 0.1 + 0.1 + 2), well under
  // this bound.
  EXPECT_LT(clockAtEnd, 15);
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Coins), 500);
  EXPECT_EQ(Prefs::levelStars(world.settings(), 1), 3);
  // Finishing level 1 opens level 2.
  EXPECT_EQ(Prefs::unlockedLevels(world.settings()), 2);
  EXPECT_EQ(at("LevelCompleteDialog/Coins").getComponent<platform::ui::Text>()->text, "500");
}

// Feeds the car three hand-made collisions with a tagged vehicle, then restarts from the fail
// dialog to check that the failure and the hit count are cleared.
TEST_F(LevelFlow, ThreeCrashesEndInTheFailDialog) {
  SceneObject& taxi = world.createObject("Taxi");
  taxi.setTag("Vehicle");
  auto& crash = *at("Limousine").getComponent<CarCollisionDetectionScript>();
  for (int i = 0; i < 3; ++i) {
    platform::physics::Collision c;
    c.gameObject = &taxi;
    c.contacts.push_back({{1, 0.5f, -49}, {0, 0, -1}, 0, 50});
    crash.onCollisionEnter(c);
    // Keeps the hits two seconds apart and, after the third, leaves time for the fail dialog to
    // open.
    run(world, 2);
  }
  EXPECT_TRUE(Constansts::isLevelFail);
  EXPECT_TRUE(at("Canvas/LevelFailDialog").activeSelf());
  // The third crash must lead straight to the fail dialog, without the video offer.
  EXPECT_FALSE(at("Canvas/WatchVideoDialog").activeSelf());
  float held = clock();
  run(world, 1);
  EXPECT_EQ(clock(), held);
  // The restart gets one frame to take effect. The car is then looked up again, because `crash`
  // and `taxi` refer to objects from before the restart.
  at("Canvas/LevelFailDialog").getComponent<LevelFailScript>()->RestartClicked();
  world.frame(level_test::kFrame);
  EXPECT_FALSE(Constansts::isLevelFail);
  EXPECT_EQ(at("Limousine").getComponent<CarCollisionDetectionScript>()->hitCount, 0);
}
