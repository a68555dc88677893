/*
 * Runs the pause screen in a small hand-built level and checks the car, the dialog, the clock, the
 * settings and the icons around it. PauseLevel creates the objects and wires the script, then the
 * tests call its click handlers and step frames to get through the slides. Opening freezes the car
 * at once and slows time when the dialog has arrived; resuming restores time at once and frees the
 * car when the dialog has gone. Settings live in each world, but the game state classes are
 * static, so they are reset around the tests and between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/menus/PauseScript.h"
#include "game/state/Constansts.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "tests/game/camera/CameraRig.h"
#include "tests/support/FixtureScenes.h"

using game::menus::PauseScript;
using game::state::Constansts;
using game::state::Constants;
using platform::SceneObject;
using platform::World;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

constexpr float kFrame = 1.0f / 60;

// Stands in for the driver input: records the layouts it is told to switch to.
struct PauseTestInput : platform::Component {
  std::vector<int> switched;
  // The number is recorded even when it repeats the last one, so a test can tell a repeated call
  // from a skipped one.
  void SwitchControls(int n) { switched.push_back(n); }
};
// Registers the method as an operation that can be called by name. PauseLevel gives the pause
// script no pointer to this component.
LIMO_COMPONENT(PauseTestInput) { type.op("SwitchControls", &PauseTestInput::SwitchControls); }

// A level with its car (body, "Sounds", optionally the skid sound), the two control layouts,
// the click, the driver input and the pause screen with its dialog hidden below.
struct PauseLevel {
  World& world;
  SceneObject* car = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  SceneObject* sounds = nullptr;
  SceneObject* skid = nullptr;
  SceneObject* pauseObject = nullptr;
  SceneObject* dialog = nullptr;
  PauseScript* pause = nullptr;
  platform::audio::AudioSource* click = nullptr;
  std::vector<SceneObject*> layouts;
  PauseTestInput* input = nullptr;
  platform::ui::Image* sfxIcon = nullptr;
  platform::ui::Image* mfxIcon = nullptr;
  platform::ui::Image* wheelIcon = nullptr;
  platform::ui::Image* buttonsIcon = nullptr;

  // Builds into a world owned by the caller and ends by running one frame. Settings, touch screens
  // or a paused listener that the level should start with must therefore be set before this is
  // constructed. Without the skid sound the skid pointer stays null, so check it before use.
  explicit PauseLevel(World& w, bool withSkid = true) : world(w) {
    car = &w.createObject("Limousine");
    // The script gets no pointer to the car or its sounds. The tag and the child names are all it
    // has to find them by, so they must stay as they are.
    car->setTag("Car");
    body = &car->addComponent<platform::physics::Rigidbody>();
    sounds = &w.createObject("Sounds", &car->transform());
    if (withSkid) skid = &w.createObject("Skid Sound AudioSource", &car->transform());
    SceneObject& clickObject = w.createObject("ButtonSound");
    click = &clickObject.addComponent<platform::audio::AudioSource>();
    click->clip = {"click"};
    // With no start on load, a playing click sound can only come from a button handler.
    click->playOnAwake = false;
    SceneObject& controls = w.createObject("Controls");
    layouts.push_back(&w.createObject("Buttons", &controls.transform()));
    layouts.push_back(&w.createObject("SteeringWheel", &controls.transform()));
    // Layouts are numbered from 1 in the settings and in ControlsClicked, but from 0 in this list:
    // 1 is Buttons, shown at the start, and 2 is SteeringWheel, hidden.
    layouts[1]->setActive(false);
    input = &w.createObject("InputManager").addComponent<PauseTestInput>();

    SceneObject& icons = w.createObject("Icons");
    auto icon = [&](const char* name) {
      return &w.createObject(name, &icons.transform()).addComponent<platform::ui::Image>();
    };
    sfxIcon = icon("Sfx");
    mfxIcon = icon("Mfx");
    wheelIcon = icon("Wheel");
    buttonsIcon = icon("Buttons");

    pauseObject = &w.createObject("PauseScreen");
    // Switched off before the script is added, so the level begins in the driving state with the
    // pause screen closed.
    pauseObject->setActive(false);
    dialog = &w.createObject("Dialog", &pauseObject->transform());
    // The closed position. The dialog slides from -650 up to 0 when the screen opens and back to
    // -650 when it closes.
    dialog->transform().setLocalPosition({0, -650, 0});
    pause = &pauseObject->addComponent<PauseScript>();
    pause->dialog = dialog;
    pause->buttonSound = click;
    pause->controls = {layouts[0], layouts[1]};
    pause->sfxBtn = sfxIcon;
    pause->mfxBtn = mfxIcon;
    pause->steeringControls = wheelIcon;
    pause->buttonControls = buttonsIcon;
    // The sprite names here and below are plain labels, one for each look, so a test can tell from
    // an icon's name which look the script chose.
    pause->sfxEnabled = {"sfxOn"};
    pause->sfxDisabled = {"sfxOff"};
    pause->mfxEnabled = {"mfxOn"};
    pause->mfxDisabled = {"mfxOff"};
    pause->steeringControlSelected = {"wheelOn"};
    pause->steeringControlDisabled = {"wheelOff"};
    pause->buttonControlSelected = {"buttonsOn"};
    pause->buttonControlDisabled = {"buttonsOff"};
    // Lets the level run once before a test acts on it.
    w.frame(kFrame);
  }
  void run(float seconds) {
    // Rounds to the nearest frame, as the division can land just below a whole number and a plain
    // cast would then lose a frame: 0.7 s is meant to be 42 frames. The seconds are real ones and
    // do not shrink with the time scale.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.frame(kFrame);
  }
};

struct PauseMenu : ::testing::Test {
  World world;
  void SetUp() override {
    // The state classes are static and shared by every test in the process. They are reset before
    // the test as well as after it, so values left by other tests do not matter.
    Constansts::resetForTests();
    Constants::resetForTests();
  }
  void TearDown() override {
    Constansts::resetForTests();
    Constants::resetForTests();
  }
};

}  // namespace

// The four states of the pause screen and the moves between them.
TEST_F(PauseMenu, GoesFromDrivingThroughOpeningPausedAndClosingBackToDriving) {
  PauseLevel level(world);
  struct State {
    const char* name;
    bool pauseActive;
    float timeScale;
    // The car's body is kinematic and its sounds are off from the pause click until the closing
    // slide has ended, not just while time is slowed.
    bool kinematic, soundsOn;
  };
  auto expect = [&](const State& s) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(level.pauseObject->activeSelf(), s.pauseActive);
    EXPECT_FLOAT_EQ(world.time().timeScale(), s.timeScale);
    EXPECT_EQ(level.body->isKinematic, s.kinematic);
    EXPECT_EQ(level.sounds->activeSelf(), s.soundsOn);
  };
  expect({"driving", false, 1, false, true});
  level.pause->PauseClicked();
  level.run(0.5f);
  // After 30 frames the dialog is still on its way and time runs normally. The slow time scale
  // comes only with the end of the slide, which falls between 0.5 s and 0.8 s.
  expect({"opening", true, 1, true, false});
  EXPECT_LT(level.dialog->transform().localPosition().y, 0);
  level.run(0.3f);
  expect({"paused", true, PauseScript::kPausedTimeScale, true, false});
  EXPECT_NEAR(level.dialog->transform().localPosition().y, 0, 1e-4f);
  level.run(5);  // real seconds: game time nearly stands
  expect({"still paused", true, PauseScript::kPausedTimeScale, true, false});
  level.pause->ResumeClicked();
  // Checked without a frame in between: normal time returns inside ResumeClicked itself, while the
  // car stays frozen until the dialog is gone.
  expect({"closing", true, 1, true, false});
  level.run(0.7f);
  expect({"closing, sliding", true, 1, true, false});
  level.run(0.1f);
  // The closing slide ends between 0.7 s and 0.8 s after the click. Only then does the screen
  // switch itself off and release the car.
  expect({"driving again", false, 1, false, true});
  // Back at its starting place, so the next opening can slide in from below again.
  EXPECT_NEAR(level.dialog->transform().localPosition().y, -650, 1e-3f);
}

TEST_F(PauseMenu, AResumeDuringTheSlideInKeepsNormalTime) {
  PauseLevel level(world);
  level.pause->PauseClicked();
  level.run(0.4f);  // the slide-in is still running
  level.pause->ResumeClicked();
  // Long enough for both slides. If the end of the interrupted slide-in still took effect, it
  // would set the paused time scale after the resume and the game would crawl.
  level.run(2);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  EXPECT_FALSE(level.pauseObject->activeSelf());
  EXPECT_FALSE(level.body->isKinematic);
}

// Every way out of the pause screen that sets normal time also leaves slow motion, or the
// driver input would stay idle.
TEST_F(PauseMenu, NormalTimeAlsoEndsSlowMotion) {
  struct Case {
    const char* name;
    // A pointer to the handler, so the same steps and checks run for each way out.
    void (PauseScript::*op)();
    std::string sceneToLoad;
  };
  const std::vector<Case> cases = {
      {"resume", &PauseScript::ResumeClicked, ""},
      {"main menu", &PauseScript::MainMenuClicked, "MainMenu"},
      {"level selection", &PauseScript::LevelsClicked, "LevelSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the world, so it is destroyed after it: the world keeps a pointer to this
    // loader.
    testing_support::FixtureScenes scenes;
    World w;
    scenes.add("Level", [](World&) {}).add("LoadingScene", [](World&) {});
    w.setSceneLoader(&scenes);
    PauseLevel level(w);
    // Slow motion is both a flag and a time scale, so both are set by hand here and both must be
    // undone by the exit.
    Constants::isSlowMotion = true;
    w.time().setTimeScale(0.1f);
    level.pause->PauseClicked();
    level.run(1);
    (level.pause->*c.op)();
    // Time and flag are checked straight after the handler, before any frame. The scene load shows
    // only after the frame that follows.
    EXPECT_FLOAT_EQ(w.time().timeScale(), 1);
    EXPECT_FALSE(Constants::isSlowMotion);
    w.frame(kFrame);
    if (!c.sceneToLoad.empty()) {
      EXPECT_EQ(Constansts::SceneToLoad, c.sceneToLoad);
      // The loader sees just one load, the loading scene. The destination is handed over in
      // SceneToLoad and not loaded directly.
      EXPECT_EQ(scenes.loads, std::vector<std::string>{"LoadingScene"});
    }
    // SetUp runs once per test and not once per case, so the static state has to be cleared here
    // or the next case would start with this one's values.
    Constants::resetForTests();
    Constansts::resetForTests();
  }
}

TEST_F(PauseMenu, RestartReloadsTheLevelDirectlyAndLeavesTheTimeScale) {
  testing_support::FixtureScenes scenes;
  scenes.add("LoadingScene", [](World&) {}).add("Level", [](World&) {});
  world.setSceneLoader(&scenes);
  // Makes Level the current scene, which is what a restart has to load again. The objects of
  // PauseLevel are then added to it.
  ASSERT_TRUE(world.loadSceneNow("Level"));
  PauseLevel level(world);
  level.pause->PauseClicked();
  level.run(1);
  level.pause->RestartClicked();
  world.frame(kFrame);
  // The first entry is the load at the top of the test, the second is the restart. LoadingScene is
  // registered as well, so a detour through it would appear in this list.
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"Level", "Level"}));
  // Unlike the other ways out, a restart does not touch the time scale, which still has its paused
  // value after the reload.
  EXPECT_FLOAT_EQ(world.time().timeScale(), PauseScript::kPausedTimeScale);
  // The fixture's world outlives the local loader, so the pointer is taken back before scenes is
  // destroyed.
  world.setSceneLoader(nullptr);
}

TEST_F(PauseMenu, ResumingGivesTheCarItsSoundsOnlyWithSoundEffectsOn) {
  struct Case {
    // 0 means sound effects are on and 1 means off, as in the stored setting.
    int sfx;
    bool withSkid;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{0, false}, Case{1, false}}) {
    SCOPED_TRACE("Sfx " + std::to_string(c.sfx) + (c.withSkid ? " with" : " without") + " skid sound");
    World w;
    // Stored before the level is built, since building it already runs a frame.
    Prefs::set(w.settings(), Keys::Sfx, c.sfx);
    w.audio().setPaused(c.sfx == 1);  // a level started with effects off pauses the listener
    PauseLevel level(w, c.withSkid);
    level.pause->PauseClicked();
    level.run(1);
    // With effects on, the listener would otherwise already be running. Pausing it by hand means
    // the check below passes only if resuming really turns it back on.
    if (c.sfx == 0) w.audio().setPaused(true);
    level.pause->ResumeClicked();
    level.run(1);
    bool on = c.sfx == 0;
    EXPECT_EQ(level.sounds->activeSelf(), on);
    if (level.skid) {
      EXPECT_EQ(level.skid->activeSelf(), on);
    }
    // With effects off the listener must stay paused after the resume, and with effects on it must
    // run.
    EXPECT_EQ(w.audio().paused(), !on);
    EXPECT_FALSE(level.body->isKinematic);
  }
}

TEST_F(PauseMenu, OpeningShowsTheStoredLayoutAndSoundSettings) {
  // Layout 2 is the steering wheel, and a 1 in Sfx or Mfx means off. All three are stored before
  // the level exists, as on a return to the game.
  Prefs::set(world.settings(), Keys::Controls, 2);
  Prefs::set(world.settings(), Keys::Sfx, 1);
  Prefs::set(world.settings(), Keys::Mfx, 1);
  PauseLevel level(world);
  // A source on the pause object itself, separate from the click sound. With both sound settings
  // off, opening has to set its volume to 0.
  auto& screenSound = level.pauseObject->addComponent<platform::audio::AudioSource>();
  level.pause->PauseClicked();
  // No frame runs after PauseClicked, so the layout number, the icons and the volume must all be
  // set within that call.
  EXPECT_EQ(level.pause->controlNum, 2);
  EXPECT_EQ(level.wheelIcon->sprite.name, "wheelOn");
  EXPECT_EQ(level.buttonsIcon->sprite.name, "buttonsOff");
  EXPECT_EQ(level.sfxIcon->sprite.name, "sfxOff");
  EXPECT_EQ(level.mfxIcon->sprite.name, "mfxOff");
  EXPECT_FLOAT_EQ(screenSound.volume, 0);
  EXPECT_FALSE(level.click->isPlaying());  // the click rule
}

// The toggles show the stored settings each time the screen opens, whatever look they were
// left with: here the settings change while the screen is closed.
TEST_F(PauseMenu, ReopeningShowsTheStoredSoundSettingsNotTheLookLastShown) {
  Prefs::set(world.settings(), Keys::Sfx, 1);
  Prefs::set(world.settings(), Keys::Mfx, 1);
  PauseLevel level(world);
  level.pause->PauseClicked();
  level.run(1);
  EXPECT_EQ(level.sfxIcon->sprite.name, "sfxOff");
  EXPECT_EQ(level.mfxIcon->sprite.name, "mfxOff");
  level.pause->ResumeClicked();
  level.run(1);
  // The screen must really be closed before the settings change, or the second click would not be
  // a new opening.
  ASSERT_FALSE(level.pauseObject->activeSelf());
  // Written straight to the settings and not through the toggles, so the icons still show the old
  // look until the screen reads the settings again.
  Prefs::set(world.settings(), Keys::Sfx, 0);
  Prefs::set(world.settings(), Keys::Mfx, 0);
  level.pause->PauseClicked();
  EXPECT_EQ(level.sfxIcon->sprite.name, "sfxOn");
  EXPECT_EQ(level.mfxIcon->sprite.name, "mfxOn");
}

// At a desk (no touch screen) where no layout has been chosen the keys drive: neither toggle
// looks chosen until the player picks one; on a touch screen the default layout does.
TEST_F(PauseMenu, NoToggleLooksChosenBeforeALayoutIsChosenAtADesk) {
  // This world has no touch screen and no stored layout, which together make neither icon look
  // chosen.
  PauseLevel level(world);
  level.pause->PauseClicked();
  EXPECT_EQ(level.wheelIcon->sprite.name, "wheelOff");
  EXPECT_EQ(level.buttonsIcon->sprite.name, "buttonsOff");
  // An explicit choice counts at a desk too: from here on the icon of layout 1 shows as selected.
  level.pause->ControlsClicked(1);
  EXPECT_EQ(level.buttonsIcon->sprite.name, "buttonsOn");
  EXPECT_EQ(level.wheelIcon->sprite.name, "wheelOff");

  World touchWorld;
  // Set before the level is built. With a touch screen and still nothing stored, layout 1 is the
  // default and its icon looks chosen.
  touchWorld.input().scripted().setTouchScreens(1);
  PauseLevel onTouch(touchWorld);
  onTouch.pause->PauseClicked();
  EXPECT_EQ(onTouch.buttonsIcon->sprite.name, "buttonsOn");
}

TEST_F(PauseMenu, ChoosingALayoutStoresItAndTellsTheDriverInputEvenWhenUnchanged) {
  PauseLevel level(world);
  level.pause->PauseClicked();
  level.pause->ControlsClicked(2);
  EXPECT_FALSE(level.layouts[0]->activeSelf());
  EXPECT_TRUE(level.layouts[1]->activeSelf());
  EXPECT_EQ(level.wheelIcon->sprite.name, "wheelOn");
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Controls, 0), 2);
  // The same layout again. It changes nothing on screen but still has to reach the driver input,
  // which is why the list below has 2 twice.
  level.pause->ControlsClicked(2);
  EXPECT_TRUE(level.layouts[1]->activeSelf());
  level.pause->ControlsClicked(1);
  EXPECT_TRUE(level.layouts[0]->activeSelf());
  EXPECT_FALSE(level.layouts[1]->activeSelf());
  EXPECT_EQ(level.buttonsIcon->sprite.name, "buttonsOn");
  EXPECT_EQ(level.input->switched, (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Controls, 0), 1);

  // Created only now, so it covers just the click on the unknown layout.
  platform::LogCapture log;
  level.pause->ControlsClicked(5);  // a layout the scene does not have
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no control layout 5"));
}

TEST_F(PauseMenu, SoundTogglesFlipTheSettingsAndTheMusicWhenThereIsSome) {
  PauseLevel level(world);
  level.pause->SfxClicked();
  // Nothing was stored, which counts as on, so the first click stores 1 for off. The fallback of
  // -1 is neither value, so this passes only if the handler wrote the setting.
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Sfx, -1), 1);
  EXPECT_EQ(level.sfxIcon->sprite.name, "sfxOff");
  level.pause->SfxClicked();
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Sfx, -1), 0);
  EXPECT_EQ(level.sfxIcon->sprite.name, "sfxOn");
  // The handler stores the new setting before it decides on the click sound: the click that turns
  // effects on can be heard.
  EXPECT_TRUE(level.click->isPlaying());

  // No music object: only the setting and the icon change.
  level.pause->MfxClicked();
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Mfx, -1), 1);
  EXPECT_EQ(level.mfxIcon->sprite.name, "mfxOff");
  // Added after the level was built and after the first music click, so the script has to look for
  // it when clicked and cannot rely on a search made at the start.
  SceneObject& musicObject = world.createObject("Music");
  musicObject.setTag("Music");
  auto& music = musicObject.addComponent<platform::audio::AudioSource>();
  music.clip = {"music"};
  // Keeps the music silent until the toggle starts it, so the check below is about the click
  // alone.
  music.playOnAwake = false;
  level.pause->MfxClicked();
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Mfx, -1), 0);
  EXPECT_EQ(level.mfxIcon->sprite.name, "mfxOn");
  EXPECT_TRUE(music.isPlaying());
  // The other direction: switching the setting off must also stop a source that is already
  // playing.
  level.pause->MfxClicked();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(PauseMenu, EveryPauseCountsAndNothingElseHappensOnTheCount) {
  PauseLevel level(world);
  for (int i = 1; i <= 3; ++i) {
    level.pause->PauseClicked();
    // A full second lets each slide finish, so every round is a complete pause and resume and not
    // an interrupted one.
    level.run(1);
    level.pause->ResumeClicked();
    level.run(1);
    // The count goes up by one per pause, is kept in the settings, and is still the same once the
    // resume is over.
    EXPECT_EQ(Prefs::get(world.settings(), Keys::PauseAd, 0), i);
  }
}

// The back key through the camera manager: Escape opens the real pause screen, Escape again
// closes it.
TEST(PauseMenuAndCameraManager, EscapePausesAndResumes) {
  camera_test::CameraRig rig;
  // Built into the rig's own world, so the camera manager and the pause screen share one clock and
  // one input.
  PauseLevel level(rig.world);
  // The manager is given the object that carries the pause script, not the dialog that slides
  // below it.
  rig.manager->pauseDialog = level.pauseObject;
  rig.tap("escape");
  // One second covers the slide-in, at the end of which time slows down.
  level.run(1);
  EXPECT_TRUE(level.pauseObject->activeSelf());
  EXPECT_FLOAT_EQ(rig.world.time().timeScale(), PauseScript::kPausedTimeScale);
  rig.tap("escape");
  // Normal time is back right after the second tap, while the object becomes inactive only when
  // the slide-out has run, hence the extra second before the last check.
  EXPECT_FLOAT_EQ(rig.world.time().timeScale(), 1);
  level.run(1);
  EXPECT_FALSE(level.pauseObject->activeSelf());
}
