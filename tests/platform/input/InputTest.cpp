/*
 * Exercises Input on its own, fed by its scripted backend: axes, keys, touches, mouse, screen and
 * gamepads. Scripted calls are made first, then beginFrame(dt) takes them in, and the getters then
 * describe that frame. Down, up and touch phases therefore last one frame and need another
 * beginFrame to move on. The last test goes through a World instead, to show that a component's
 * update sees input pressed just before the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;
using namespace platform::input;

namespace {

// One row of a keyboard-ramp script: what happens before the frame, then the value after it.
struct RampStep {
  const char* press;    // key to press before the frame (or null)
  const char* release;  // key to release before the frame (or null)
  float value;          // getAxis("Horizontal") after a 0.1 s frame
  float raw;            // getAxisRaw("Horizontal")
};

// Each row builds on the ramp value left by the row before, so the order of rows matters. When
// both directions are held, −0.6 moves 0.3 toward zero and gives −0.3. Releasing "a" then leaves
// "d" alone, which snaps to 0 and adds 0.3. The raw axis skips the ramp and shows only the
// direction held.
TEST(InputAxes, KeyboardRampsFrameByFrame) {
  // Sensitivity and gravity 3 per second: 0.3 per 0.1 s frame.
  const RampStep steps[] = {
      {"d", nullptr, 0.3f, 1},      // press: ramps up from 0
      {nullptr, nullptr, 0.6f, 1},  // hold
      {nullptr, nullptr, 0.9f, 1},
      {nullptr, nullptr, 1.0f, 1},  // capped at 1
      {nullptr, "d", 0.7f, 0},      // release: falls back by gravity
      {nullptr, nullptr, 0.4f, 0},
      {nullptr, nullptr, 0.1f, 0},
      {nullptr, nullptr, 0.0f, 0},  // stops at exactly 0
      {"right", nullptr, 0.3f, 1},  // the arrow key drives the same axis
      {nullptr, nullptr, 0.6f, 1},
      {"a", "right", -0.3f, -1},  // reversal: snaps to 0, then ramps the other way
      {nullptr, nullptr, -0.6f, -1},
      {"d", nullptr, -0.3f, 0},  // both held: no direction, gravity pulls back
      {nullptr, "a", 0.3f, 1},   // right alone again: snap from below 0
  };
  Input in;
  int frame = 0;
  for (const RampStep& s : steps) {
    // A null key changes nothing, so keys pressed in earlier rows stay held. Both calls come
    // before beginFrame, which lets a row swap one key for another within a single frame.
    if (s.press) in.scripted().pressKey(s.press);
    if (s.release) in.scripted().releaseKey(s.release);
    in.beginFrame(0.1f);
    EXPECT_NEAR(in.getAxis("Horizontal"), s.value, 1e-5f) << "frame " << frame;
    EXPECT_EQ(in.getAxisRaw("Horizontal"), s.raw) << "frame " << frame;
    ++frame;
  }
}

TEST(InputAxes, DeadZoneReadsZeroButRawSeesTheKey) {
  Input in;
  in.scripted().pressKey("w");
  in.beginFrame(0.0002f);  // 0.0006 ramped: inside the 0.001 dead zone
  EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), 1.0f);
  in.beginFrame(0.1f);
  // The ramp kept its hidden 0.0006 while it read as zero: 0.0006 + 0.3 = 0.3006. The dead zone
  // hides the value without resetting it.
  EXPECT_NEAR(in.getAxis("Vertical"), 0.3006f, 1e-5f);
}

TEST(InputAxes, GamepadWinsWhenLargerAndOverridesReplace) {
  Input in;
  ScriptedInput& s = in.scripted();
  s.setGamepadAxis("Horizontal", -0.5f);
  s.pressKey("d");
  in.beginFrame(0.1f);
  // The source with the larger magnitude wins with its sign kept; the two are not added. After one
  // frame the key has ramped only to 0.3.
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.5f);    // |−0.5| > 0.3
  EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), 1.0f);  // raw keys: 1 beats 0.5
  in.beginFrame(0.1f);
  in.beginFrame(0.1f);
  // Two more frames bring the key's ramp from 0.3 to 0.9, which now exceeds the stick's 0.5.
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.9f, 1e-5f);  // keyboard now larger

  // An override replaces both the smoothed and the raw value, even though 0.25 is smaller than
  // what the key and the stick give.
  s.setAxis("Horizontal", 0.25f);  // until cleared
  s.setAxis("Jump", 1.0f, true);   // one frame only
  in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), 0.25f);
  EXPECT_FLOAT_EQ(in.getAxis("Jump"), 1.0f);
  in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.25f);
  // The one-frame override has expired by the second frame, while the one on Horizontal holds
  // until clearAxis.
  EXPECT_FLOAT_EQ(in.getAxis("Jump"), 0.0f);
  s.clearAxis("Horizontal");
  in.beginFrame(0.1f);
  // The ramp stood at 0.9 before the override, so a single further step of 0.3 is enough to reach
  // the cap of 1.
  EXPECT_NEAR(in.getAxis("Horizontal"), 1.0f, 1e-5f);  // back to the held key's ramp
}

TEST(InputAxes, MouseAxesFollowThisFramesMovementOnly) {
  Input in;
  // mouseMove takes a position, not a distance. This first move and its frame set the starting
  // point that the next movement is measured from.
  in.scripted().mouseMove({100, 100});
  in.beginFrame(0.1f);
  in.scripted().mouseMove({130, 90});
  in.scripted().scroll(2);
  in.beginFrame(0.1f);
  // Axis values are a tenth of the movement: 130 − 100 = 30 gives 3, 90 − 100 = −10 gives −1, and
  // a scroll of 2 gives 0.2.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.2f);
  // With no new movement the mouse axes drop straight to 0; they have no ramp to fall back along.
  in.beginFrame(0.1f);
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputKeys, DownAndUpOnlyOnTheirFrame) {
  Input in;
  in.scripted().pressKey("c");
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKeyDown("c"));
  EXPECT_TRUE(in.getKey("c"));
  EXPECT_TRUE(in.anyKeyDown());
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.getKeyDown("c"));
  EXPECT_TRUE(in.getKey("c"));
  // Operating systems send repeated presses for a held key, and these must not trigger an action
  // again.
  in.scripted().pressKey("c");  // a repeat while held is not a new press
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.getKeyDown("c"));
  in.scripted().releaseKey("c");
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKeyUp("c"));
  EXPECT_FALSE(in.getKey("c"));
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.getKeyUp("c"));
}

// A press and release that arrive between two frames would cancel out if both were applied at
// once. The release is put off by a frame, so code that polls either getKeyDown or getKey still
// sees the tap.
TEST(InputKeys, TapInOneFrameIsHeldForAFrame) {
  Input in;
  in.scripted().pressKey("escape");
  in.scripted().releaseKey("escape");
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKeyDown("escape"));
  EXPECT_TRUE(in.getKey("escape"));
  EXPECT_FALSE(in.getKeyUp("escape"));
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.getKeyUp("escape"));
  EXPECT_FALSE(in.getKey("escape"));
}

TEST(InputKeys, UnknownNamesLogOnceAndReadNothing) {
  setLogToStderr(false);
  LogCapture log;
  Input in;
  // Key names are case-sensitive: "escape" is known, "Escape" is not. Two lookups through
  // different getters still give one log line, so a wrong name polled every frame cannot flood the
  // log.
  EXPECT_FALSE(in.getKey("Escape"));
  EXPECT_FALSE(in.getKeyDown("Escape"));
  EXPECT_EQ(in.getAxis("Steer"), 0.0f);
  EXPECT_EQ(log.count("unknown key name \"Escape\""), 1);
  EXPECT_EQ(log.count("unknown input axis \"Steer\""), 1);
  setLogToStderr(true);
}

// getTouch takes an index into the current touches, while fingerId identifies the finger across
// frames. Deltas are measured against the previous frame: (15, 18) − (10, 20) = (5, −2).
TEST(InputTouches, PhasesAndDeltas) {
  Input in;
  ScriptedInput& s = in.scripted();
  s.touchDown(3, {10, 20});
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).fingerId, 3);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  // A new touch has no earlier position, so its delta is zero rather than its distance from the
  // origin.
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{0, 0}));

  s.touchMove(3, {15, 18});
  s.touchDown(4, {500, 500});
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{5, -2}));
  EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Began);

  in.beginFrame(0.1f);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{0, 0}));

  // Lifting the finger can carry a last position, so an ended touch may still have moved: 20 − 15
  // = 5.
  s.touchUp(3, {20, 18});
  in.beginFrame(0.1f);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{5, 0}));
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 1);
  // The ended touch stays in the list for one frame and is then removed, which moves finger 4 from
  // index 1 to index 0. Code that follows a finger must go by fingerId, not by index.
  EXPECT_EQ(in.getTouch(0).fingerId, 4);
}

// As with keys, a tap that begins and ends between two frames is stretched: Began in the first,
// Ended in the second, gone in the third.
TEST(InputTouches, QuickTapIsSeenBeganThenEnded) {
  Input in;
  in.scripted().touchDown(0, {50, 50});
  in.scripted().touchUp(0);
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  // touchUp was given no position, so the touch ends where it was last seen.
  EXPECT_EQ(in.getTouch(0).position, (Vec2{50, 50}));
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touchCount(), 0);
}

// The left button is reported both as a mouse button and as a touch with the id kMouseTouchId, so
// code written for touches also works with a mouse. Moving while pressed gives the touch a delta,
// just as a finger would.
TEST(InputTouches, LeftMouseButtonIsATouch) {
  Input in;
  ScriptedInput& s = in.scripted();
  s.mouseMove({200, 100});
  s.mouseDown(1);  // the right button is not a touch
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.getMouseButtonDown(1));
  s.mouseDown(0);
  in.beginFrame(0.1f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).fingerId, kMouseTouchId);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.getTouch(0).position, (Vec2{200, 100}));
  EXPECT_TRUE(in.getMouseButton(0));
  s.mouseMove({210, 100});
  in.beginFrame(0.1f);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{10, 0}));
  EXPECT_EQ(in.mousePosition(), (Vec2{210, 100}));
  s.mouseUp(0);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  in.beginFrame(0.1f);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputDevice, AccelerometerAndScreenSize) {
  Input in;
  // Before any resize event the screen counts as 1280 x 720, and the acceleration is zero.
  EXPECT_EQ(in.screenWidth(), 1280);
  EXPECT_EQ(in.screenHeight(), 720);
  EXPECT_EQ(in.acceleration(), (Vec3{0, 0, 0}));
  in.scripted().setAccelerometer({0.4f, -0.2f, -0.9f});
  in.scripted().resize(1920, 1080);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.acceleration(), (Vec3{0.4f, -0.2f, -0.9f}));
  EXPECT_EQ(in.screenSize(), (Vec2{1920, 1080}));
}

TEST(InputDevice, TouchScreenFromTheBackendOrAFingerButNotTheMouse) {
  Input in;
  ScriptedInput& s = in.scripted();
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.touchScreen());  // a headless run has none until told
  s.mouseMove({100, 100});
  s.mouseDown(0);  // the mouse's touch is no touch screen
  s.mouseUp(0);
  // Two frames let the quick click run its course as a touch, Began and then Ended, before the
  // check.
  in.beginFrame(0.1f);
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.touchScreen());

  s.touchDown(3, {50, 60});
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.touchScreen());
  s.touchUp(3);
  in.beginFrame(0.1f);
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.touchScreen());  // once touched, the screen stays a touch screen

  // A fresh Input is needed because the first one has already seen a finger and would go on
  // reporting a touch screen.
  Input reported;
  reported.scripted().setTouchScreens(1);
  reported.beginFrame(0.1f);
  EXPECT_TRUE(reported.touchScreen());
  reported.scripted().setTouchScreens(0);
  reported.beginFrame(0.1f);
  EXPECT_FALSE(reported.touchScreen());  // unplugged before any finger came
}

TEST(InputDevice, GamepadsConnectedAsTheBackendReports) {
  Input in;
  EXPECT_FALSE(in.gamepadConnected());
  // The scripted count is a total, not a change: 2 and later 0 replace what was reported before.
  in.scripted().setGamepads(2);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.gamepadCount(), 2);
  EXPECT_TRUE(in.gamepadConnected());
  in.scripted().setGamepads(0);
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.gamepadConnected());
}

// The frame samples input before every update.
struct KeyWatcher : Component {
  // Counts the updates that saw "t" go down, so one press should add exactly 1 however long it is
  // held.
  int downs = 0;
  void update() override {
    if (world().input().getKeyDown("t")) ++downs;
  }
};

TEST(InputFrame, UpdateSeesTheKeyPressedBeforeTheFrame) {
  World world;
  auto& w = world.createObject("Watcher").addComponent<KeyWatcher>();
  world.frame(1.0f / 60);  // start
  world.input().scripted().pressKey("t");
  world.frame(1.0f / 60);
  EXPECT_EQ(w.downs, 1);
  // The key is still held, but its down state lasted only the previous frame, so the count stays
  // at 1.
  world.frame(1.0f / 60);
  EXPECT_EQ(w.downs, 1);
}

}  // namespace
