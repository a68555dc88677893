// The level's set-up from load to "StartGame": the manager, the car spawner and the objective
// dialog on a small code-built level scene, and the story steps of the level script.
#include <gtest/gtest.h>

#include "game/level/LevelManagerScript.h"
#include "game/level/LevelScript.h"
#include "game/level/ObjectiveDialogScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PlayerCarSpawnerScript.h"
#include "game/presentation/AutoType.h"
#include "game/state/Keys.h"
#include "game/state/LevelsData.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "support/FixtureScenes.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::World;

namespace {

// The set-up part of the level scene: two cars, two levels' content with a spawner each, the
// game interface with two control layouts, the fade sheet and the objective dialog.
struct LevelScene {
  // These four pointers are filled again by build() on each load, so a test reads them after
  // load() and they point into the scene loaded last.
  LevelManagerScript* manager = nullptr;
  ObjectiveDialogScript* dialog = nullptr;
  game::presentation::AutoType* typer = nullptr;
  platform::ui::Text* objText = nullptr;

  // build() gets nothing but the world, so it reaches the fixture's instance through this pointer;
  // it must be set before a load, or build() writes through null.
  static LevelScene* current;

  // The interface, the cars and the levels' content start switched off, so whatever a test later
  // finds active was switched on by the scripts.
  static void build(World& w) {
    auto* s = current;
    SceneObject& gameUI = w.createObject("GamePlay");
    gameUI.setActive(false);
    SceneObject& buttons = w.createObject("Buttons", &gameUI.transform());
    SceneObject& wheel = w.createObject("SteeringWheel", &gameUI.transform());
    buttons.setActive(false);
    wheel.setActive(false);
    SceneObject& sheet = w.createObject("Sheet");
    SceneObject& caption = w.createObject("Caption");
    auto& captionText = caption.addComponent<platform::ui::Text>();

    std::vector<platform::ObjectRef> cars;
    for (const char* name : {"Limousine", "White Limousine"}) {
      SceneObject& car = w.createObject(name);
      car.setTag("Car");
      // There is no floor in this scene; with gravity the car would fall between the frames the
      // tests run.
      car.addComponent<platform::physics::Rigidbody>().useGravity = false;
      car.setActive(false);
      cars.emplace_back(&car);
    }

    SceneObject& dialogRoot = w.createObject("ObjectiveDialog");
    dialogRoot.setActive(false);
    SceneObject& panel = w.createObject("Dialog", &dialogRoot.transform());
    // The panel starts 650 below its resting place; the timeline test expects the slide to have
    // brought it to y 0 when typing begins.
    panel.transform().setLocalPosition({0, -650, 0});
    SceneObject& ok = w.createObject("OK", &panel.transform());
    SceneObject& levelLabel = w.createObject("LevelText", &panel.transform());
    SceneObject& objLabel = w.createObject("ObjText", &panel.transform());
    s->objText = &objLabel.addComponent<platform::ui::Text>();
    s->typer = &panel.addComponent<game::presentation::AutoType>();
    s->typer->letterPause = 0.05f;

    SceneObject& managerObject = w.createObject("Level Manager");
    for (int level = 1; level <= 2; ++level) {
      SceneObject& content = w.createObject("Level" + std::to_string(level), &managerObject.transform());
      content.setActive(false);
      SceneObject& spawn = w.createObject("Spawn", &content.transform());
      // Place and heading depend on the level, so the car's pose tells which spawner moved it:
      // level 1 gives x 10 and yaw 90, level 2 gives x 20 and yaw 180.
      spawn.transform().setPosition({10.0f * level, 0.5f, 20});
      spawn.transform().setEulerAngles({0, 90.0f * level, 0});
      spawn.addComponent<PlayerCarSpawnerScript>();
    }
    // The manager's fields are filled after it is added, and the tests check its choices straight
    // after load(), before any frame has run.
    s->manager = &managerObject.addComponent<LevelManagerScript>();
    s->manager->gameUI = &gameUI;
    s->manager->cars = cars;
    // The order matters: the stored "Controls" value counts from 1, so 1 picks the buttons and 2
    // the wheel, while the stored car counts from 0 into the list above.
    s->manager->controls = {&buttons, &wheel};
    s->manager->objectiveDialog = &dialogRoot;
    s->manager->sheet = &sheet;
    s->manager->levelText = &captionText;

    s->dialog = &dialogRoot.addComponent<ObjectiveDialogScript>();
    s->dialog->levelManager = s->manager;
    s->dialog->dialog = &panel;
    s->dialog->okButton = &ok;
    s->dialog->levelText = &levelLabel.addComponent<platform::ui::Text>();
    s->dialog->objText = s->objText;
    s->dialog->autoType = s->typer;
  }
};
LevelScene* LevelScene::current = nullptr;

// Loads the scene above through the world's own scene loader, so the scripts start as they do on a
// real scene load. The trace recorder keeps the messages sent, which lets a test count them.
struct LevelSetup : level_test::LevelTest {
  World world;
  testing_support::FixtureScenes scenes;
  ads_test::TraceRecorder trace;
  LevelScene scene;

  // The instance pointer and the loader have to be in place before a test calls load(), since
  // build() runs inside it.
  void SetUp() override {
    LevelTest::SetUp();
    LevelScene::current = &scene;
    scenes.add("Level", &LevelScene::build);
    world.setSceneLoader(&scenes);
    world.setTraceSink(&trace);
  }
  void load() { ASSERT_TRUE(world.loadSceneNow("Level")); }
  // The path must exist, as the result is dereferenced unchecked; inactive objects are found too,
  // which the checks for hidden ones need.
  SceneObject& find(const char* path) { return *world.findByPath(path); }
  // Parents count: "GamePlay/Buttons" is active when both the layout and the interface above it
  // are switched on.
  bool active(const char* path) { return find(path).activeInHierarchy(); }
  // Reads the shared static text at the moment of the call, so it is the current level's objective
  // once the dialog has had its first frame.
  std::string objective() const { return Constansts::levelObj; }
};

}  // namespace

// Each wait below starts where the last one ended, so an added or removed frame shifts the times
// that follow it.
TEST_F(LevelSetup, TimelineFromLoadToStartGame) {
  Constansts::levelNum = 2;
  load();
  // At creation: the first car, the level's content, the caption and the game-play flag.
  EXPECT_TRUE(active("Limousine"));
  EXPECT_FALSE(active("White Limousine"));
  EXPECT_TRUE(active("Level Manager/Level2"));
  EXPECT_FALSE(active("Level Manager/Level1"));
  EXPECT_EQ(find("Caption").getComponent<platform::ui::Text>()->text, "LEVEL 2");
  EXPECT_TRUE(Constansts::isFromGamePlay);

  // The car goes to the spawner 0.05 s after the first frame.
  SceneObject& car = find("Limousine");
  // The move is bracketed by frame counts: the car is still at the origin after three frames and
  // at the spawner after five. A different frame length would need other counts.
  run(world, 3 * level_test::kFrame);
  EXPECT_FLOAT_EQ(car.transform().position().x, 0);
  run(world, 2 * level_test::kFrame);
  EXPECT_FLOAT_EQ(car.transform().position().x, 20);
  EXPECT_NEAR(car.transform().eulerAngles().y, 180, 1e-3);

  // At 0.5 s the sheet goes and the dialog opens; typing begins when its slide has ended.
  float sheetGone = timeUntil(world, [&] { return !active("Sheet"); });
  // The five frames are the three and two run above; timeUntil measures from its own call, so they
  // are added to get the time since the load.
  float sinceLoad = 5 * level_test::kFrame + sheetGone;
  EXPECT_NEAR(sinceLoad, 0.5f, 1.5f * level_test::kFrame);
  EXPECT_TRUE(active("ObjectiveDialog"));
  EXPECT_FALSE(active("GamePlay"));
  // This frame lets the dialog fill its caption and the objective, both read just below, and the
  // typing time is measured from its end.
  world.frame(level_test::kFrame);  // the dialog's first frame
  // One line: the caption sits on the dialog's one-line ribbon.
  EXPECT_EQ(find("ObjectiveDialog/Dialog/LevelText").getComponent<platform::ui::Text>()->text, "LEVEL 2");
  EXPECT_EQ(objective(), "Take Limo to Tyre shop");

  float typing = timeUntil(world, [&] { return !scene.objText->text.empty(); });
  // 0.25 s from the dialog's first frame, then its slide: 0.2 s delay and 0.55 s.
  EXPECT_NEAR(typing, 1.0f, 2 * level_test::kFrame);
  EXPECT_FLOAT_EQ(find("ObjectiveDialog/Dialog").transform().localPosition().y, 0);
  EXPECT_FALSE(active("ObjectiveDialog/Dialog/OK"));
  // A text that has begun but is shorter than the objective shows that it is typed letter by
  // letter and not set in one go.
  EXPECT_LT(scene.objText->text.size(), objective().size());

  float typed = timeUntil(world, [&] { return scene.objText->text == objective(); });
  // Fatal, because the closing time below means nothing if the typing never reached its end.
  ASSERT_GT(typed, 0);
  EXPECT_TRUE(active("ObjectiveDialog"));
  // It closes itself 0.3 s after the typing has ended and starts the game.
  float closed = timeUntil(world, [&] { return !active("ObjectiveDialog"); });
  EXPECT_GE(closed, 0.3f);
  // The 0.05 is the typer's letterPause, allowed for after the last letter: 0.3 + 0.05 gives 0.35
  // s, plus three frames for rounding to whole frames.
  EXPECT_LE(closed, 0.3f + 0.05f + 3 * level_test::kFrame);
  EXPECT_EQ(level_test::messages(trace, "StartGame", "Level Manager"), 1);
  EXPECT_TRUE(active("GamePlay"));
  EXPECT_TRUE(active("GamePlay/Buttons"));
  EXPECT_FALSE(active("GamePlay/SteeringWheel"));
}

// Two cars and two layouts exist, so valid cars are 0 and 1 and valid controls 1 and 2. A value
// never written takes the first entry silently; a written one outside the range takes it with a
// warning, and so does a written 0 for the controls.
TEST_F(LevelSetup, StoredCarAndControlsPickTheirEntryAndOutOfRangeFallsBackToTheFirst) {
  struct Case {
    int selectedCar;  // -100: never written
    int controls;
    const char* car;
    const char* layout;
    bool warns;
  } cases[] = {
      {-100, -100, "Limousine", "GamePlay/Buttons", false},
      {1, 2, "White Limousine", "GamePlay/SteeringWheel", false},
      {2, 1, "Limousine", "GamePlay/Buttons", true},
      {-1, 1, "Limousine", "GamePlay/Buttons", true},
      {0, 3, "Limousine", "GamePlay/Buttons", true},
      {0, 0, "Limousine", "GamePlay/Buttons", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "SelectedCar " << c.selectedCar << ", Controls " << c.controls);
    // Fresh settings for each case: the -100 entries write nothing and would otherwise see what an
    // earlier case stored.
    world.setSettings(std::make_shared<platform::settings::MemorySettings>());
    if (c.selectedCar != -100)
      game::state::Prefs::set(world.settings(), game::state::Keys::SelectedCar, c.selectedCar);
    if (c.controls != -100)
      game::state::Prefs::set(world.settings(), game::state::Keys::Controls, c.controls);
    // Captures from before the load until after StartGame, so a warning is caught whether the car
    // or the layout causes it.
    platform::LogCapture log;
    Constansts::levelNum = 1;
    load();
    // Called directly to skip the dialog; build() has just run again, so the pointer is this
    // load's manager.
    scene.manager->StartGame();
    EXPECT_TRUE(active(c.car));
    EXPECT_TRUE(active(c.layout));
    // The flags add up as 0 or 1, so a sum of 1 means one car is shown and the other is not.
    int shown = active("Limousine") + active("White Limousine");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(active("GamePlay/Buttons") + active("GamePlay/SteeringWheel"), 1);
    EXPECT_EQ(log.contains(platform::LogLevel::Warning, "using the first"), c.warns);
  }
}

TEST_F(LevelSetup, SoundEffectsOffSilenceTheLevelFromItsFirstFrame) {
  // For this key a stored 1 means the effects are off; the check follows the load with no frame
  // between.
  game::state::Prefs::set(world.settings(), game::state::Keys::Sfx, 1);
  load();
  EXPECT_TRUE(world.audio().paused());
}

TEST_F(LevelSetup, ALevelWithoutContentWarnsAndStillOpensTheDialog) {
  platform::LogCapture log;
  // The scene holds content for levels 1 and 2, so 9 finds none.
  Constansts::levelNum = 9;
  load();
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no content for level 9"));
  // Just past the 0.5 s at which the dialog opens.
  run(world, 0.6f);
  EXPECT_TRUE(active("ObjectiveDialog"));
}

TEST_F(LevelSetup, TheSecondTapShowsTheWholeObjectiveAndTheDialogClosesSoonAfter) {
  Constansts::levelNum = 1;
  load();
  // Waiting for three letters makes sure the typing is under way, so the taps interrupt it and do
  // not come during the slide.
  ASSERT_GT(timeUntil(world, [&] { return scene.objText->text.size() >= 3; }), 0);
  scene.dialog->EmptyAreaClicked();
  run(world, 0.05f);
  std::string afterOne = scene.objText->text;
  EXPECT_LT(afterOne.size(), objective().size());  // one tap changes nothing
  EXPECT_FALSE(active("ObjectiveDialog/Dialog/OK"));

  scene.dialog->EmptyAreaClicked();
  EXPECT_EQ(scene.objText->text, objective());
  EXPECT_TRUE(active("ObjectiveDialog/Dialog/OK"));
  // Long enough for several letters at 0.05 s each, were the typer still running; they would show
  // as extra text.
  run(world, 0.2f);
  EXPECT_EQ(scene.objText->text, objective());  // the stopped typing adds nothing
  float closed = timeUntil(
      world, [&] { return !active("ObjectiveDialog"); }, 1);
  EXPECT_GT(closed, 0);
  EXPECT_TRUE(active("GamePlay"));
  // Closing resets the count, so the next opening needs two taps again.
  EXPECT_EQ(scene.dialog->tapCount(), 0);
}

// No frame runs between the click and the checks: closing the dialog and starting the game both
// happen inside the call.
TEST_F(LevelSetup, OkWhileTypingClosesAndStartsAtOnce) {
  Constansts::levelNum = 1;
  load();
  ASSERT_GT(timeUntil(world, [&] { return !scene.objText->text.empty(); }), 0);
  scene.dialog->OkClicked();
  EXPECT_FALSE(active("ObjectiveDialog"));
  EXPECT_TRUE(active("GamePlay/Buttons"));
}

TEST_F(LevelSetup, TwoTapsDuringTheSlideShowTheObjectiveOnceAndWaitForOk) {
  Constansts::levelNum = 1;
  load();
  ASSERT_GT(timeUntil(world, [&] { return active("ObjectiveDialog/Dialog") && active("ObjectiveDialog"); }),
            0);
  // The slide is started 0.25 s after the dialog's first frame and typing begins at about 1.0 s,
  // so 0.3 s falls before the first letter.
  run(world, 0.3f);  // the dialog is sliding
  scene.dialog->EmptyAreaClicked();
  scene.dialog->EmptyAreaClicked();
  // Runs well past the moment typing would have begun. An exact match then shows that it did not
  // add the text a second time, and a visible OK button that the dialog did not close by itself.
  run(world, 3);
  EXPECT_EQ(scene.objText->text, objective());
  EXPECT_TRUE(active("ObjectiveDialog/Dialog/OK"));
}

// ---------------------------------------------------------------- the level script

namespace {

// A level's content with a pick-up scene and a final scene; the car frozen by the pick-up spot.
struct StoryRig {
  World world;
  ads_test::TraceRecorder trace;
  LevelScript* script = nullptr;
  ObjectiveDialogScript* dialog = nullptr;
  platform::physics::Rigidbody* carBody = nullptr;

  StoryRig() {
    world.setTraceSink(&trace);
    SceneObject& car = world.createObject("Limousine");
    car.setTag("Car");
    carBody = &car.addComponent<platform::physics::Rigidbody>();
    carBody->useGravity = false;
    // The script has to release the car itself; the pick-up test checks that it stays frozen until
    // the next objective opens.
    carBody->isKinematic = true;
    world.createObject("Door", &car.transform());

    SceneObject& dialogRoot = world.createObject("ObjectiveDialog");
    SceneObject& panel = world.createObject("Dialog", &dialogRoot.transform());
    dialog = &dialogRoot.addComponent<ObjectiveDialogScript>();
    dialog->dialog = &panel;
    dialogRoot.setActive(false);

    SceneObject& content = world.createObject("Level5");
    SceneObject& spotCam = world.createObject("SpotCam", &content.transform());
    spotCam.setActive(false);
    SceneObject& bride = world.createObject("Bride", &content.transform());
    bride.setActive(false);
    SceneObject& next = world.createObject("Next Spot", &content.transform());
    SceneObject& point = world.createObject("Parking Point", &next.transform());
    SceneObject& trigger = world.createObject("Trigger", &point.transform());
    // The icon is not under "Next Spot", so hiding the spot does not hide it; the script has to
    // switch it off and on separately.
    SceneObject& icon = world.createObject("Icon", &content.transform());
    trigger.addComponent<ParkingSpotColliderScript>().destinationIcon = &icon;
    SceneObject& parkingCam = world.createObject("ParkingCam", &content.transform());
    parkingCam.setActive(false);
    SceneObject& walker = world.createObject("ParkingBride", &content.transform());
    walker.setActive(false);
    world.createObject("LevelCompleteDialog").setActive(false);

    // carDoor stays unset here, which is the case without a door; tests that want one assign it
    // before they start a scene.
    script = &content.addComponent<LevelScript>();
    script->spotCam = &spotCam;
    script->bride = &bride;
    script->nextPickSpot = &next;
    script->objDialog = dialog;
    script->objText = "Drive to the Marriage Hall";
    script->parkingCamera = &parkingCam;
    script->parkingBride = &walker;
    script->levelCompleteDialog = world.findByPath("LevelCompleteDialog");
    // Run once all fields are set, since this start is what hides the next spot and its icon.
    world.frame(level_test::kFrame);  // the script's start
  }
  bool active(const char* path) { return world.findByPath(path)->activeInHierarchy(); }
  SceneObject& at(const char* path) { return *world.findByPath(path); }
};

using LevelStory = level_test::LevelTest;

}  // namespace

TEST_F(LevelStory, TheNextSpotWaitsHiddenWithItsIconOff) {
  StoryRig rig;
  EXPECT_FALSE(rig.active("Level5/Next Spot"));
  EXPECT_FALSE(rig.active("Level5/Icon"));
}

TEST_F(LevelStory, PickUpSceneWithAndWithoutACarDoor) {
  struct Case {
    bool door;
    float walkStarts;  // 0.15 s, then the door's 2 s (a 0-s wait without a door)
  } cases[] = {{true, 2.15f}, {false, 0.15f + level_test::kFrame}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door ? "with a door" : "without a door");
    StoryRig rig;
    World& world = rig.world;
    if (c.door) rig.script->carDoor = &rig.at("Limousine/Door");
    rig.script->PickSpotReached();
    float filming = timeUntil(world, [&] { return rig.active("Level5/SpotCam"); });
    EXPECT_NEAR(filming, 0.15f, 2 * level_test::kFrame);
    // timeUntil counts from its own call, so the time to the camera is added to compare with
    // walkStarts, which counts from PickSpotReached.
    float walking = filming + timeUntil(world, [&] { return rig.active("Level5/Bride"); });
    EXPECT_NEAR(walking, c.walkStarts, 2 * level_test::kFrame);
    if (c.door) {
      // The door swings to -50 degrees, which reads as 310 because the angles come back between 0
      // and 360.
      EXPECT_NEAR(rig.at("Limousine/Door").transform().localEulerAngles().y, 310, 0.01);
    }
    EXPECT_EQ(level_test::messages(rig.trace, "Play", "Bride"), 1);
    run(world, 1.5f);
    // The walk is even, 1.3 units in 3 s, so after 1.5 s the bride is at 0.65.
    EXPECT_NEAR(rig.at("Level5/Bride").transform().localPosition().x, 1.3f * 1.5f / 3, 0.05);

    float back = timeUntil(world, [&] { return !rig.active("Level5/SpotCam"); });
    // 1.5 s have already run, so the camera goes back 2.5 s into the walk, before its full 3 s are
    // over.
    EXPECT_NEAR(back, 1.0f, 2 * level_test::kFrame);
    EXPECT_FALSE(rig.active("Level5/Bride"));
    run(world, 2 * level_test::kFrame);
    if (c.door) {
      EXPECT_NEAR(rig.at("Limousine/Door").transform().localEulerAngles().y, 0, 0.01);
    }

    // The driver's view is back but the car is still held; it is released when the next objective
    // opens, about 2 s later.
    EXPECT_TRUE(rig.carBody->isKinematic);
    float next = timeUntil(world, [&] { return rig.active("Level5/Next Spot"); });
    EXPECT_NEAR(next, 2.0f, 3 * level_test::kFrame);
    EXPECT_TRUE(rig.active("ObjectiveDialog"));
    EXPECT_EQ(Constansts::levelObj, "Drive to the Marriage Hall");
    // The rig created the panel at 0, so -650 shows that opening the dialog puts it back to where
    // its slide begins.
    EXPECT_FLOAT_EQ(rig.at("ObjectiveDialog/Dialog").transform().localPosition().y, -650);
    EXPECT_FALSE(rig.carBody->isKinematic);
    EXPECT_TRUE(rig.active("Level5/Icon"));  // the spot shows its icon again
  }
}

// Unlike the pick-up, the camera, the walker and the open door are all there within two frames,
// with no wait for the door first.
TEST_F(LevelStory, FinalSceneOpensTheLevelCompleteDialogAfterTheWalk) {
  StoryRig rig;
  rig.script->carDoor = &rig.at("Limousine/Door");
  rig.script->ParkingSpotReached();
  run(rig.world, 2 * level_test::kFrame);
  EXPECT_TRUE(rig.active("Level5/ParkingCam"));
  EXPECT_TRUE(rig.active("Level5/ParkingBride"));
  EXPECT_NEAR(rig.at("Limousine/Door").transform().localEulerAngles().y, 310, 0.01);
  float opened = timeUntil(rig.world, [&] { return rig.active("LevelCompleteDialog"); });
  EXPECT_NEAR(opened, 4.5f, 3 * level_test::kFrame);
  // The dialog opens before the walk is over: 7.75 units in 5 s gives 6.975 after 4.5 s.
  EXPECT_NEAR(rig.at("Level5/ParkingBride").transform().localPosition().x, 7.75f * 4.5f / 5, 0.1);
}
