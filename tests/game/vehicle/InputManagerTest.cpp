#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/InputManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

using game::state::Constants;
using game::vehicle::CarControl;
using game::vehicle::InputManager;
using platform::SceneObject;
using platform::Vec3;
using platform::World;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// Stand-ins for the level clock, the camera manager and a pedal picture: they count what the
// driver input sends them.
struct TestDriveClock : platform::Component {
  int starts = 0;
  void StartTimer() { ++starts; }
};
LIMO_COMPONENT(TestDriveClock) { type.op("StartTimer", &TestDriveClock::StartTimer); }

struct TestDriveCamera : platform::Component {
  int changes = 0;
  void ChangeCamera() { ++changes; }
};
LIMO_COMPONENT(TestDriveCamera) { type.op("ChangeCamera", &TestDriveCamera::ChangeCamera); }

struct TestDrivePedal : platform::Component {
  std::vector<Vec3> turns;
  void Rotate(Vec3 v) { turns.push_back(v); }
};
LIMO_COMPONENT(TestDrivePedal) { type.op("Rotate", &TestDrivePedal::Rotate); }

// At 1/80 s a frame one step of the throttle and handbrake ramps (20 per second) is exactly a
// quarter, so the tables below carry no rounding.
constexpr float kFrame = 1.0f / 80;
constexpr float kStep = 20 * kFrame;

// A level in miniature: the car, the main camera, the click, the clock and the driver input.
struct DriverInput : ::testing::Test {
  World world;
  CarControl* car = nullptr;
  InputManager* im = nullptr;
  TestDriveClock* clock = nullptr;
  TestDriveCamera* camera = nullptr;
  platform::audio::AudioSource* click = nullptr;
  TestDrivePedal* pedal = nullptr;

  void SetUp() override { Constants::resetForTests(); }
  void TearDown() override { Constants::resetForTests(); }

  /// Builds the level with stored "Controls" `controls` (0: never written) and runs its
  /// first frame (the starts).
  void build(int controls = 0, bool withClock = true) {
    if (controls != 0) Prefs::set(world.settings(), Keys::Controls, controls);
    SceneObject& carObject = world.createObject("Limo");
    carObject.setTag("Car");
    car = &carObject.addComponent<CarControl>();
    camera = &world.createObject("Main Camera").addComponent<TestDriveCamera>();
    SceneObject& clickObject = world.createObject("ButtonSound");
    clickObject.setActive(false);
    click = &clickObject.addComponent<platform::audio::AudioSource>();
    click->clip = {"click"};
    click->playOnAwake = false;
    clickObject.setActive(true);
    if (withClock) clock = &world.createObject("Time").addComponent<TestDriveClock>();
    pedal = &world.createObject("Pedal").addComponent<TestDrivePedal>();
    SceneObject& imObject = world.createObject("InputManager");
    imObject.setActive(false);
    im = &imObject.addComponent<InputManager>();
    im->reverseWithGear = true;
    imObject.setActive(true);
    frame();
  }
  void frame() { world.frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// A key tapped: down in the next frame, up in the one after.
  void tapKey(const std::string& key) {
    world.input().scripted().pressKey(key);
    frame();
    world.input().scripted().releaseKey(key);
    frame();
  }
  platform::input::ScriptedInput& keys() { return world.input().scripted(); }
};

TEST_F(DriverInput, StartFindsTheSceneAndHandsTheGearSettingToTheCar) {
  build(2);
  EXPECT_EQ(im->controlNum, 1);
  EXPECT_EQ(im->carControl.get(), car);
  EXPECT_EQ(im->buttonSound.get(), click);
  EXPECT_EQ(im->camManager.get(), &camera->object());
  EXPECT_TRUE(car->reverseWithGear);
  EXPECT_FALSE(im->isReverseGear);
  EXPECT_FALSE(im->isTimerStarted);
}

TEST_F(DriverInput, StartAlwaysLeavesSlowMotion) {
  Constants::isSlowMotion = true;
  world.time().setTimeScale(0.1f);
  build();
  EXPECT_EQ(im->controlNum, 0);  // "Controls" never written: layout 1
  EXPECT_FALSE(Constants::isSlowMotion);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

// The throttle ramp, frame by frame, with what the car receives at the end of each frame.
TEST_F(DriverInput, ThrottleRampsTwentyPerSecondAndReverseGoesThroughZero) {
  build();
  enum Act { None, AccDown, AccUp, RevDown, RevUp };
  struct Row {
    Act act;
    float motor;
    bool carAccel, carReverse;
    bool reverseFlag;  // the driver input's own isReversePressed
  };
  const std::vector<Row> rows = {
      {AccDown, 0.25f, true, false, false},
      {None, 0.5f, true, false, false},
      {None, 0.75f, true, false, false},
      {None, 1, true, false, false},
      {None, 1, true, false, false},
      {AccUp, 0.75f, true, false, false},
      {None, 0.5f, true, false, false},
      {None, 0.25f, true, false, false},
      {None, 0, false, false, false},
      {None, 0, false, false, false},  // exactly 0, not below
      {RevDown, -0.25f, false, true, true},
      {None, -0.5f, false, true, true},
      {None, -0.75f, false, true, true},
      {None, -1, false, true, true},
      {RevUp, -0.75f, false, true, false},
      {None, -0.5f, false, true, false},
      {None, -0.25f, false, true, false},
      {None, 0, false, false, false},
      {None, 0, false, false, false},
      // Both pedals: the accelerator wins, and the reverse flag stays set.
      {AccDown, 0.25f, true, false, false},
      {RevDown, 0.5f, true, false, true},
      {None, 0.75f, true, false, true},
      // Accelerator let go, reverse still held: first down to exactly 0, only then below.
      {AccUp, 0.5f, true, false, true},
      {None, 0.25f, true, false, true},
      {None, 0, false, false, true},
      {None, -0.25f, false, true, true},
      {RevUp, 0, false, false, false},
      {None, 0, false, false, false},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    switch (r.act) {
      case AccDown:
        im->AcceleratorDown(nullptr);
        break;
      case AccUp:
        im->AcceleratorUp(nullptr);
        break;
      case RevDown:
        im->ReverseDown(nullptr);
        break;
      case RevUp:
        im->ReverseUp(nullptr);
        break;
      case None:
        break;
    }
    frame();
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(im->motorInput, r.motor);
    EXPECT_EQ(car->motorInput, im->motorInput);
    EXPECT_EQ(car->isAcceleratorPressed, r.carAccel);
    EXPECT_EQ(car->isReversePressed, r.carReverse);
    EXPECT_EQ(im->isReversePressed, r.reverseFlag);
  }
  EXPECT_FALSE(im->isReversePressed || im->isAcceleratorPressed);
}

TEST_F(DriverInput, ThrottleFollowsTheKeyboardAxisWhenNoPedalIsHeld) {
  build();
  keys().setAxis("Vertical", -0.4f);
  frame();
  EXPECT_FLOAT_EQ(im->motorInput, -0.4f);
  EXPECT_TRUE(car->isReversePressed);
  EXPECT_TRUE(im->IsReversePressed());
  EXPECT_FALSE(im->IsAcceleratorPressed());
  keys().clearAxis("Vertical");
  frame();  // back toward 0 at the pedal rate, not at once
  EXPECT_FLOAT_EQ(im->motorInput, -0.4f + kStep);
  frame();
  EXPECT_EQ(im->motorInput, 0);
}

TEST_F(DriverInput, HandbrakeRampsAndTheCarSeesItAboveATenth) {
  build();
  struct Row {
    int act;  // 1 down, −1 up, 0 nothing
    float value;
    bool carPressed;
  };
  const std::vector<Row> rows = {{1, 0.25f, true},  {0, 0.5f, true}, {0, 0.75f, true}, {0, 1, true},
                                 {-1, 0.75f, true}, {0, 0.5f, true}, {0, 0.25f, true}, {0, 0, false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].act == 1) im->HandbrakeDown(&pedal->object());
    if (rows[i].act == -1) im->HandbrakeUp(&pedal->object());
    frame();
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(im->handbrakeValue, rows[i].value);
    EXPECT_EQ(car->handbrakeValue, im->handbrakeValue);
    EXPECT_EQ(car->isHandBrakePressed, rows[i].carPressed);
  }
  ASSERT_EQ(pedal->turns.size(), 2u);
  EXPECT_EQ(pedal->turns[0], (Vec3{35, 0, 0}));
  EXPECT_EQ(pedal->turns[1], (Vec3{0, 0, 0}));

  // The keyboard's "Jump" is taken as it is; a light touch is not a pulled handbrake.
  keys().setAxis("Jump", 0.05f);
  frame();
  EXPECT_FLOAT_EQ(im->handbrakeValue, 0.05f);
  EXPECT_FALSE(car->isHandBrakePressed);
  EXPECT_TRUE(im->IsHandBrakePressed());
}

TEST_F(DriverInput, ButtonSteeringTakesNineteenFramesToLockAndTenBack) {
  build();
  im->SteerRightDown();
  frames(18);
  EXPECT_LT(im->steerValue, 1);
  frame();
  EXPECT_EQ(im->steerValue, 1);
  frames(5);
  EXPECT_EQ(im->steerValue, 1);
  EXPECT_EQ(car->steerValue, 1);
  im->SteerRightUp();
  frames(9);
  EXPECT_GT(im->steerValue, 0);
  frame();
  EXPECT_EQ(im->steerValue, 0);

  // Against the lock the value drops to the centre at once, then ramps on.
  im->SteerRightDown();
  frames(19);
  im->SteerRightUp();
  im->SteerLeftDown();
  frame();
  EXPECT_EQ(im->steerValue, 0);
  frame();
  EXPECT_NEAR(im->steerValue, -0.055f, 1e-6f);
  frame();
  // Both held: right wins, and from a left lock it too starts at the centre.
  im->SteerRightDown();
  frame();
  EXPECT_EQ(im->steerValue, 0);
  frame();
  EXPECT_NEAR(im->steerValue, 0.055f, 1e-6f);
  im->SwitchControls(1);  // clears both buttons
  EXPECT_FALSE(im->isSteerLeftPressed || im->isSteerRightPressed);
}

TEST_F(DriverInput, SecondLayoutRampsFromTheWheelsValue) {
  build(2);
  im->SetSteerValue(0.8f);
  frame();
  EXPECT_NEAR(im->steerValue, 0.7f, 1e-6f);
  EXPECT_NEAR(car->steerValue, 0.7f, 1e-6f);
  keys().setAxis("Horizontal", -0.3f);
  im->SetSteerValue(0);
  frame();
  EXPECT_FLOAT_EQ(im->steerValue, -0.3f);
}

TEST_F(DriverInput, TiltLayoutClampsTheAccelerometer) {
  build();
  // The game shows no such layout, so only the message can set it (a stored value cannot).
  im->SwitchControls(3);
  struct Row {
    Vec3 g;
    float steer;
  };
  for (const Row& r :
       {Row{{0, 0, -1}, 0}, Row{{0.4f, 0, -0.9f}, 0.4f}, Row{{1.7f, 0, 0}, 1}, Row{{-2.5f, 0, 0}, -1}}) {
    keys().setAccelerometer(r.g);
    frame();
    EXPECT_FLOAT_EQ(im->steerValue, r.steer) << "x = " << r.g.x;
    EXPECT_FLOAT_EQ(car->steerValue, r.steer);
  }
}

TEST_F(DriverInput, WheelOnlyLayoutKeepsAndLogsTheGivenValue) {
  build();
  im->SwitchControls(4);
  keys().setAxis("Horizontal", 1);  // ignored in this layout
  im->SetSteerValue(0.25f);
  platform::LogCapture log;
  frames(3);
  EXPECT_FLOAT_EQ(im->steerValue, 0.25f);
  EXPECT_FLOAT_EQ(car->steerValue, 0.25f);
  EXPECT_EQ(log.count("0.25"), 3);
}

TEST_F(DriverInput, UnknownLayoutLeavesTheSteeringAlone) {
  build();
  im->SwitchControls(7);
  keys().setAxis("Horizontal", 1);
  im->SetSteerValue(-0.5f);
  frames(2);
  EXPECT_FLOAT_EQ(im->steerValue, -0.5f);
}

// "t" twice: buttons still set their flags in between, but the car keeps what it had.
TEST_F(DriverInput, SlowMotionFreezesTheHandOff) {
  build();
  im->AcceleratorDown(&pedal->object());
  frames(4);
  ASSERT_EQ(car->motorInput, 1);

  tapKey("t");
  EXPECT_TRUE(Constants::isSlowMotion);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.1f);
  im->AcceleratorUp(&pedal->object());
  im->SteerRightDown();
  im->HandbrakeDown();
  frames(10);
  EXPECT_FALSE(im->isAcceleratorPressed);
  EXPECT_TRUE(im->isSteerRightPressed);
  EXPECT_TRUE(im->isHandBrakePressed);
  EXPECT_EQ(pedal->turns.size(), 2u);  // the pedal still turned back
  EXPECT_EQ(im->motorInput, 1);
  EXPECT_EQ(im->steerValue, 0);
  EXPECT_EQ(im->handbrakeValue, 0);
  EXPECT_EQ(car->motorInput, 1);
  EXPECT_TRUE(car->isAcceleratorPressed);
  EXPECT_EQ(car->steerValue, 0);
  EXPECT_FALSE(car->isHandBrakePressed);

  tapKey("t");
  EXPECT_FALSE(Constants::isSlowMotion);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  EXPECT_LT(car->motorInput, 1);
  EXPECT_GT(car->steerValue, 0);
  EXPECT_TRUE(car->isHandBrakePressed);

  im->SlowMotion();  // the on-screen button does the same
  EXPECT_TRUE(Constants::isSlowMotion);
  im->SlowMotion();
  EXPECT_FALSE(Constants::isSlowMotion);
}

TEST_F(DriverInput, ReverseGearAcceleratorDrivesBackAndLeavesTheClock) {
  build();
  SceneObject& gearButton = world.createObject("Gear");
  auto& gearImage = gearButton.addComponent<platform::ui::Image>();
  SceneObject& gearClick = world.createObject("GearClick");
  gearClick.setActive(false);
  im->gearSound = &gearClick.addComponent<platform::audio::AudioSource>();
  im->gearSound->clip = {"gear"};
  im->gearSound->playOnAwake = false;
  gearClick.setActive(true);
  im->gearDImage = {"gearD"};
  im->gearRImage = {"gearR"};
  Prefs::set(world.settings(), Keys::Sfx, 1);  // the gear click plays even with effects off

  im->SwitchGear(&gearButton);
  EXPECT_TRUE(im->isReverseGear);
  EXPECT_TRUE(car->isReverseGear);
  EXPECT_EQ(gearImage.sprite.name, "gearR");
  EXPECT_EQ(world.audio().recorder().playCount("gear"), 1);

  im->AcceleratorDown(&pedal->object());
  EXPECT_FALSE(im->isAcceleratorPressed);
  EXPECT_TRUE(im->isReversePressed);
  frame();
  EXPECT_NEAR(car->motorInput, -kStep, 1e-5f);
  EXPECT_EQ(clock->starts, 0);
  EXPECT_FALSE(im->isTimerStarted);
  im->AcceleratorUp(&pedal->object());
  EXPECT_FALSE(im->isReversePressed);

  im->SwitchGear(&gearButton);
  EXPECT_FALSE(car->isReverseGear);
  EXPECT_EQ(gearImage.sprite.name, "gearD");
  im->AcceleratorDown(&pedal->object());
  EXPECT_EQ(clock->starts, 1);
  im->AcceleratorUp(&pedal->object());
  im->AcceleratorDown(&pedal->object());
  frames(3);
  EXPECT_EQ(clock->starts, 1);
  EXPECT_EQ(pedal->turns.size(), 5u);
}

// Keyboard and gamepad drivers start the clock with their first forward throttle, once, as
// the pedal does (and not in reverse gear, like the pedal).
struct ClockCase {
  const char* name;
  bool reverseGear;
  float axis;
  int starts;
};
struct KeyboardClock : DriverInput, ::testing::WithParamInterface<ClockCase> {};

TEST_P(KeyboardClock, FirstForwardThrottleStartsItOnce) {
  build();
  if (GetParam().reverseGear) im->SwitchGear(nullptr);
  keys().setAxis("Vertical", GetParam().axis);
  frames(5);
  keys().clearAxis("Vertical");
  frames(5);
  keys().setAxis("Vertical", GetParam().axis);
  frames(5);
  EXPECT_EQ(clock->starts, GetParam().starts);
  EXPECT_EQ(im->isTimerStarted, GetParam().starts == 1);
}

INSTANTIATE_TEST_SUITE_P(DriverInput, KeyboardClock,
                         ::testing::Values(ClockCase{"Forward", false, 1, 1},
                                           ClockCase{"Backward", false, -1, 0},
                                           ClockCase{"ForwardInReverseGear", true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverInput, RealKeyThenPedalStartTheClockOnlyOnce) {
  build();
  keys().pressKey("w");
  frame();
  EXPECT_GT(im->motorInput, 0);
  EXPECT_EQ(clock->starts, 1);
  keys().releaseKey("w");
  frames(30);
  im->AcceleratorDown(nullptr);
  frame();
  EXPECT_EQ(clock->starts, 1);
}

TEST_F(DriverInput, MissingClockOnlySkipsTheMessage) {
  build(0, false);
  platform::LogCapture log;
  im->AcceleratorDown(nullptr);
  frame();
  EXPECT_TRUE(im->isTimerStarted);
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Time"));
  EXPECT_NEAR(car->motorInput, kStep, 1e-5f);
}

// One press of "c" is one view further, however long it is held.
TEST_F(DriverInput, CameraKeyAdvancesOneViewPerPress) {
  build();
  keys().pressKey("c");
  frames(10);
  EXPECT_EQ(camera->changes, 1);
  EXPECT_EQ(world.audio().recorder().playCount("click"), 1);
  keys().releaseKey("c");
  frame();
  tapKey("c");
  EXPECT_EQ(camera->changes, 2);

  Prefs::set(world.settings(), Keys::Sfx, 1);  // effects off: no click, still a new view
  im->SwitchCamera();
  EXPECT_EQ(camera->changes, 3);
  EXPECT_EQ(world.audio().recorder().playCount("click"), 2);

  // "t" and "c" in the same frame: slow motion takes the frame.
  keys().pressKey("t");
  keys().pressKey("c");
  frame();
  EXPECT_TRUE(Constants::isSlowMotion);
  EXPECT_EQ(camera->changes, 3);
}

TEST_F(DriverInput, PedalOperationsArriveAsBoundCalls) {
  build();
  platform::BoundCall down{&im->object(), "", "AcceleratorDown", platform::ObjectRef(&pedal->object())};
  down.invoke();
  EXPECT_TRUE(im->isAcceleratorPressed);
  ASSERT_EQ(pedal->turns.size(), 1u);
  EXPECT_EQ(pedal->turns[0], (Vec3{35, 0, 0}));
  // A handbrake button without a picture binds the same operation with an empty object.
  platform::BoundCall brake{&im->object(), "", "HandbrakeDown", platform::ObjectRef()};
  brake.invoke();
  EXPECT_TRUE(im->isHandBrakePressed);
  EXPECT_EQ(pedal->turns.size(), 1u);
  platform::sendMessage(im->object(), "SwitchControls", 3);
  EXPECT_EQ(im->controlNum, 2);
  im->Reset();
  EXPECT_FALSE(im->isAcceleratorPressed || im->isHandBrakePressed || im->isReversePressed);
}

}  // namespace
