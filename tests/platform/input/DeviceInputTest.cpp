// The window's input backend without a window: what keys, pads and the window's focus become
// in the Input the game reads.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"

namespace platform::input {
namespace {

using Axis = DeviceInput::PadAxis;
using Button = DeviceInput::PadButton;

// Connects a DeviceInput to a World's Input, so that device events sent to device_ show up in
// input() once frame() has run.
class DeviceInputTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.input().setBackend(&device_); }
  // Members are destroyed in reverse order, device_ before world_, so the backend is detached here
  // and the world never holds a pointer to a dead device.
  void TearDown() override { world_.input().setBackend(nullptr); }
  void frame() { world_.frame(1.0f / 60); }
  Input& input() { return world_.input(); }
  World world_;
  DeviceInput device_;
};

TEST_F(DeviceInputTest, LosingFocusReleasesHeldKeysAndPressesTheBackKeyOnce) {
  device_.key("w", true);
  frame();
  EXPECT_GT(input().getAxisRaw("Vertical"), 0);
  // One call both lets go of "w" and taps escape. The tap is spread over two frames: down in the
  // next one, up in the one after.
  device_.focusLost();
  frame();
  EXPECT_FALSE(input().getKey("w"));
  EXPECT_TRUE(input().getKeyDown("escape"));
  frame();
  EXPECT_TRUE(input().getKeyUp("escape"));
  frame();
  EXPECT_FALSE(input().getKey("escape"));
  EXPECT_FALSE(input().getKeyDown("escape"));
}

TEST_F(DeviceInputTest, LosingFocusWithoutTheBackKeyOnlyLetsGo) {
  device_.key("up", true);
  frame();
  // With false no escape is sent, so the held key is released without the game seeing a back
  // press.
  device_.focusLost(false);
  frame();
  EXPECT_FALSE(input().getKey("up"));
  EXPECT_FALSE(input().getKeyDown("escape"));
}

// Beyond the dead zone the stick's travel is stretched to the full range: −0.6 reads as −0.5,
// which a zone of 0.2 explains as (0.6 − 0.2) / 0.8. The triggers are passed through unscaled
// here, right as positive and left as negative.
TEST_F(DeviceInputTest, PadSticksAndTriggersDriveTheAxes) {
  struct Case {
    Axis axis;
    float value;
    const char* name;
    float expected;
  };
  for (Case c :
       {Case{Axis::LeftX, 0.1f, "Horizontal", 0},  // inside the dead zone
        Case{Axis::LeftX, 1.0f, "Horizontal", 1}, Case{Axis::LeftX, -0.6f, "Horizontal", -0.5f},
        Case{Axis::LeftY, 1.0f, "Vertical", 0},  // the stick steers; the triggers drive
        Case{Axis::RightTrigger, 0.7f, "Vertical", 0.7f}, Case{Axis::LeftTrigger, 1.0f, "Vertical", -1}}) {
    // A new device for each row keeps one row's stick or trigger from leaking into the next.
    DeviceInput fresh;
    input().setBackend(&fresh);
    fresh.padAxis(3, c.axis, c.value);
    frame();
    EXPECT_NEAR(input().getAxis(c.name), c.expected, 1e-4f) << c.name << " from " << c.value;
    // Removing the pad must also let go of its axes, or the car would keep steering or driving
    // with no pad attached.
    fresh.padRemoved(3);
    frame();
    EXPECT_EQ(input().getAxis(c.name), 0) << "after the pad left";
  }
  // The last row's device no longer exists, so the Input is pointed back at one that does.
  input().setBackend(&device_);
}

TEST_F(DeviceInputTest, PadButtonsAreControlsThatTheBindingsGiveActions) {
  device_.padButton(1, Button::South, true);
  frame();
  EXPECT_TRUE(input().getKeyDown("pad a"));
  EXPECT_EQ(input().getAxisRaw("Jump"), 1);
  EXPECT_TRUE(input().getButtonDown("Menu Select"));
  device_.padButton(1, Button::South, false);
  device_.padButton(1, Button::East, true);
  frame();
  EXPECT_EQ(input().getAxisRaw("Jump"), 0);
  EXPECT_TRUE(input().getButtonDown("Menu Back"));
  // The same button on several pads is one control, "pad b". It is released only when no pad holds
  // it, so pad 1 letting go gives no key-up while pad 2 still presses.
  device_.padButton(2, Button::East, true);  // a second pad holds it too
  device_.padButton(1, Button::East, false);
  frame();
  EXPECT_TRUE(input().getKey("pad b"));
  EXPECT_FALSE(input().getKeyUp("pad b"));
  // Pulling out the last pad that holds the button counts as releasing it.
  device_.padRemoved(2);
  frame();
  EXPECT_FALSE(input().getButton("Menu Back"));
  device_.padButton(1, Button::Start, true);
  // Negative Y is stick down. The left stick works the menus this way although it does not move
  // the Vertical axis.
  device_.padAxis(1, Axis::LeftY, -0.9f);
  frame();
  EXPECT_TRUE(input().getButtonDown("Pause"));
  EXPECT_TRUE(input().getButtonDown("Menu Down"));
  EXPECT_EQ(input().lastDevice(), InputDevice::Gamepad);
  device_.key("w", true);
  frame();
  EXPECT_EQ(input().lastDevice(), InputDevice::Keyboard);
}

TEST_F(DeviceInputTest, RightStickMovesAPointerThatTheSouthButtonPresses) {
  device_.resize(1000, 500);
  EXPECT_FALSE(device_.padPointer(0));
  device_.padAxis(0, Axis::RightX, 1.0f);
  // The pointer starts in the middle of the 1000 x 500 window, at (500, 250). Full deflection for
  // 0.1 s moves it right by a tenth of kPointerSpeed; the second argument is the current time.
  device_.tick(0.1f, 1.0);
  // Centring the stick ends the push; the pointer stays visible where it was left.
  device_.padAxis(0, Axis::RightX, 0.0f);
  auto at = device_.padPointer(1.0);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 500 + DeviceInput::kPointerSpeed * 0.1f, 1e-3f);
  EXPECT_NEAR(at->y, 250, 1e-3f);
  device_.padButton(0, Button::South, true);
  frame();
  EXPECT_TRUE(input().getMouseButtonDown(0));
  // While the pointer shows, the south button is a left mouse press and a touch at the pointer. It
  // must not also count as "pad a", or one press would click and jump at once.
  EXPECT_EQ(input().getAxisRaw("Jump"), 0);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_NEAR(input().getTouch(0).position.x, at->x, 1e-3f);
  device_.padButton(0, Button::South, false);
  frame();
  EXPECT_TRUE(input().getMouseButtonUp(0));
  // The last stick movement was at time 1.0, so the pointer is hidden once kPointerShowSeconds
  // have passed since then.
  EXPECT_FALSE(device_.padPointer(1.0 + DeviceInput::kPointerShowSeconds + 0.1));
}

TEST_F(DeviceInputTest, PadsAndTouchScreensReachTheInputAsTheyComeAndGo) {
  device_.padConnected(7);
  device_.padConnected(7);  // told twice: still one pad
  device_.padConnected(9);
  frame();
  EXPECT_EQ(input().gamepadCount(), 2);
  device_.padAxis(7, Axis::LeftX, 1.0f);
  // Push and removal both fall between two frames, so the push is delivered first and its release
  // one frame later.
  device_.padRemoved(7);
  frame();
  frame();  // the stick's release waits a frame, as a key's would
  EXPECT_EQ(input().gamepadCount(), 1);
  EXPECT_EQ(input().getAxisRaw("Horizontal"), 0);  // the unplugged pad steers no more
  device_.padRemoved(9);
  frame();
  EXPECT_FALSE(input().gamepadConnected());

  device_.touchScreens(1);
  frame();
  EXPECT_TRUE(input().touchScreen());
  device_.touchScreens(0);
  frame();
  EXPECT_FALSE(input().touchScreen());
  device_.touchDown(1, {10, 10});
  frame();
  EXPECT_TRUE(input().touchScreen());  // a finger shows a screen SDL did not list
}

// The new size reaches the Input with the next frame, like the other device events.
TEST_F(DeviceInputTest, ResizeReachesTheScreenSize) {
  device_.resize(1600, 900);
  frame();
  EXPECT_EQ(input().screenWidth(), 1600);
  EXPECT_EQ(input().screenHeight(), 900);
}

}  // namespace
}  // namespace platform::input
