// Which controls the driving interface shows: the on-screen controls on a touch screen or once
// a layout is chosen, otherwise the key hints, with the pad hints while a gamepad is connected.
#include <gtest/gtest.h>

#include "game/level/ControlHintsScript.h"
#include "game/state/Keys.h"
#include "platform/input/Input.h"
#include "tests/game/level/LevelFixture.h"

using game::level::ControlHintsScript;
using platform::SceneObject;
using platform::World;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// The driving interface with the layouts' parent, the gear button and both hint panels, hidden
// until the game starts.
struct HintsRig {
  World world;
  SceneObject* gamePlay = nullptr;
  SceneObject* controls = nullptr;
  SceneObject* gear = nullptr;
  SceneObject* keys = nullptr;
  SceneObject* pad = nullptr;

  HintsRig() {
    World::BuildScope scope(world);
    gamePlay = &world.createObject("GamePlay");
    gamePlay->setActive(false);
    controls = &world.createObject("Controls", &gamePlay->transform());
    gear = &world.createObject("Gear", &gamePlay->transform());
    keys = &world.createObject("KeyHints", &gamePlay->transform());
    pad = &world.createObject("PadHints", &gamePlay->transform());
    pad->setActive(false);
    auto& hints = gamePlay->addComponent<ControlHintsScript>();
    hints.touchControls = {controls, gear};
    hints.keyHints = keys;
    hints.padHints = pad;
  }
  void frame() { world.frame(level_test::kFrame); }
  platform::input::ScriptedInput& devices() { return world.input().scripted(); }
  /// (controls, key hints, pad hints) on screen.
  std::tuple<bool, bool, bool> shown() const {
    EXPECT_EQ(controls->activeInHierarchy(), gear->activeInHierarchy());
    return {controls->activeInHierarchy(), keys->activeInHierarchy(), pad->activeInHierarchy()};
  }
};

}  // namespace

TEST(ControlHints, TouchScreenOrAChosenLayoutShowTheControlsElseKeysAndPadHints) {
  struct Case {
    const char* what;
    bool touchScreen, finger, layoutChosen;
    int pads;
    bool controls, keys, padHints;
  } cases[] = {
      {"a desk", false, false, false, 0, false, true, false},
      {"a desk with a pad", false, false, false, 1, false, true, true},
      {"a touch screen", true, false, false, 0, true, false, false},
      {"a touch screen with a pad", true, false, false, 2, true, false, false},
      {"a screen touched", false, true, false, 0, true, false, false},
      {"a layout chosen", false, false, true, 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HintsRig rig;
    if (c.layoutChosen) Prefs::set(rig.world.settings(), Keys::Controls, 2);
    if (c.touchScreen) rig.devices().setTouchScreens(1);
    if (c.finger) rig.devices().touchDown(1, {5, 5});
    rig.devices().setGamepads(c.pads);
    rig.frame();  // the devices are sampled
    rig.gamePlay->setActive(true);
    // Decided as the interface wakes: no frame shows controls a desk does not use.
    EXPECT_EQ(rig.shown(), std::make_tuple(c.controls, c.keys, c.padHints));
    rig.frame();
    EXPECT_EQ(rig.shown(), std::make_tuple(c.controls, c.keys, c.padHints));
  }
}

TEST(ControlHints, ChoosingALayoutOrTouchingShowsTheControlsForGood) {
  for (bool byTouch : {false, true}) {
    SCOPED_TRACE(byTouch ? "the screen touched" : "a layout chosen in the pause menu");
    HintsRig rig;
    rig.gamePlay->setActive(true);
    rig.devices().setGamepads(1);
    rig.frame();
    EXPECT_EQ(rig.shown(), std::make_tuple(false, true, true));
    if (byTouch) {
      rig.devices().touchDown(4, {100, 100});
      rig.frame();
      rig.devices().touchUp(4);
    } else {
      Prefs::set(rig.world.settings(), Keys::Controls, 1);
    }
    rig.frame();
    EXPECT_EQ(rig.shown(), std::make_tuple(true, false, false));
    // The game interface hidden and shown again (a snapshot, a pick-up): still the controls.
    rig.gamePlay->setActive(false);
    rig.frame();
    rig.gamePlay->setActive(true);
    rig.frame();
    EXPECT_EQ(rig.shown(), std::make_tuple(true, false, false));
  }
}

TEST(ControlHints, APadPluggedInOrOutShowsOrHidesItsHints) {
  HintsRig rig;
  rig.gamePlay->setActive(true);
  rig.frame();
  EXPECT_FALSE(rig.pad->activeInHierarchy());
  rig.devices().setGamepads(1);
  rig.frame();
  EXPECT_TRUE(rig.pad->activeInHierarchy());
  rig.devices().setGamepads(0);
  rig.frame();
  EXPECT_FALSE(rig.pad->activeInHierarchy());
  EXPECT_TRUE(rig.keys->activeInHierarchy());
}
