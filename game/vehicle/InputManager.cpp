/*
 * Turns key, gamepad, tilt and button input into smoothed throttle, handbrake and steering values
 * and passes them to the car controller. Button and pedal calls mostly set held flags; update()
 * then ramps the values from those flags and the input axes, and handOff() copies the results to
 * the car as its last step. start() has to run first, because it finds the car, camera and click
 * sound that the other methods use. The global slow-motion flag is shared state: while it is set,
 * update() stops before the ramps and the car keeps what it was last given.
 */
#include "game/vehicle/InputManager.h"

#include <cmath>

#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"
#include "game/vehicle/CarControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace game::vehicle {

using game::state::Constants;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// Throttle and handbrake move 20 units per second: full travel in 0.05 s.
constexpr float kPedalRate = 20;
// Steering moves per frame, not per second: 19 frames to full lock, 10 back to centre.
constexpr float kSteerStep = 0.055f;
constexpr float kSteerReturn = 0.1f;
// Has to stay above kPausedBelow, or update() would take slow motion for a pause and ignore the
// press that ends it.
constexpr float kSlowMotionScale = 0.1f;
// A time scale below this is a paused game (slow motion is 0.1, a pause 0.00005).
constexpr float kPausedBelow = 0.01f;
// Pedal pictures lean 35 degrees forward while pressed.
constexpr platform::Vec3 kPedalDown{35, 0, 0};
constexpr platform::Vec3 kPedalUp{0, 0, 0};

// The bounds given by the callers do more than limit the range: a bound of 0 stops a ramp at the
// centre instead of letting it cross to the other sign.
float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The tolerance keeps a time scale that is off by a rounding error from counting as slowed in
// SlowMotion().
bool nearlyOne(float v) { return std::fabs(v - 1.0f) < 1e-5f; }

// A null pedal is skipped, which lets the handbrake overloads without a picture pass nullptr.
void turnPedal(platform::SceneObject* pedal, platform::Vec3 angles) {
  if (pedal) platform::sendMessage(*pedal, "Rotate", angles);
}

}  // namespace

void InputManager::start() {
  platform::World& w = world();
  // Read as the level set-up reads it: a value no layout has means layout 1, not dead steering.
  controlNum = game::state::storedControls(w.settings(), "InputManager") - 1;
  // Restart() can be called while the game is slowed or paused, so every start sets normal speed
  // again. The flag has to be cleared with it: left true, it would make update() return before any
  // input is ramped.
  w.time().setTimeScale(1);
  Constants::isSlowMotion = false;

  camManager = w.find("Main Camera");
  if (!camManager) platform::logWarning("InputManager: no \"Main Camera\"; the camera button does nothing");
  // Cleared before the search, so that a missing object leaves a null reference and not a value
  // loaded through the registered field. The same is done for carControl below.
  buttonSound = nullptr;
  if (platform::SceneObject* b = w.find("ButtonSound"))
    buttonSound = b->getComponent<platform::audio::AudioSource>();
  if (!buttonSound) platform::logWarning("InputManager: no audio source on \"ButtonSound\"");
  carControl = nullptr;
  if (platform::SceneObject* car = w.findWithTag("Car")) carControl = car->getComponent<CarControl>();
  if (CarControl* car = carControl.get()) {
    car->reverseWithGear = reverseWithGear;
  } else {
    platform::logWarning("InputManager: no CarControl on an object tagged \"Car\"; inputs go nowhere");
  }
}

// Slow motion is tested first, so when both buttons go down in one frame the camera press is
// dropped. The ramps come after the toggles: a press that starts slow motion already skips them in
// this frame, and a press that ends it lets them run again at once.
void InputManager::update() {
  platform::World& w = world();
  platform::input::Input& in = w.input();
  // While the game is paused (the pause menu, the controls card) time all but stands still: the
  // slow-motion and camera keys wait, or slow motion would set the paused game running again.
  const bool paused = w.time().timeScale() < kPausedBelow;
  // Slow motion is toggled even while it is on, so the second press always comes through.
  if (!paused && in.getButtonDown("Slow Motion")) {
    SlowMotion();
  } else if (!paused && in.getButtonDown("Camera")) {
    SwitchCamera();
  }
  if (Constants::isSlowMotion) return;

  const float dt = w.time().deltaTime();
  // The three ramps only change this object's own values; handOff() must come after them, or the
  // car would get the values of the frame before.
  rampThrottle(dt);
  rampHandbrake(dt);
  rampSteering();
  handOff();
}

// The order of the branches sets the priority: the accelerator flag beats the reverse flag, and a
// positive value with the axis at rest first falls to 0 before reverse can push it below. At dt
// 0.02 the step is 0.4, so going from full throttle to a held reverse gives 1, 0.6, 0.2, 0, then
// -0.4, -0.8, -1.
void InputManager::rampThrottle(float dt) {
  const float axis = world().input().getAxis("Vertical");
  if (isAcceleratorPressed) {
    motorInput = clampf(motorInput + kPedalRate * dt, -1, 1);
  } else if (motorInput > 0 && axis == 0) {
    motorInput = clampf(motorInput - kPedalRate * dt, 0, 1);
  } else if (isReversePressed) {
    motorInput = clampf(motorInput - kPedalRate * dt, -1, 1);
  } else if (motorInput < 0 && axis == 0) {
    motorInput = clampf(motorInput + kPedalRate * dt, -1, 0);
  } else {
    // Reached when no pedal flag applies and either the axis is in use or the value is already 0.
    // The axis is taken over without a ramp, and an axis at rest keeps the value at 0.
    motorInput = clampf(axis, -1, 1);
    // Keyboard and gamepad drivers start the clock with their first forward throttle too;
    // otherwise their level would never be timed.
    if (motorInput > 0 && !isReverseGear) startTimerOnce();
  }
}

// Same scheme as the throttle, but one-sided: the button ramps up, release ramps down to 0, and a
// "Jump" axis in use sets the value directly unless the button is held.
void InputManager::rampHandbrake(float dt) {
  const float jump = world().input().getAxis("Jump");
  if (isHandBrakePressed) {
    handbrakeValue = clampf(handbrakeValue + kPedalRate * dt, 0, 1);
  } else if (handbrakeValue > 0 && jump == 0) {
    handbrakeValue = clampf(handbrakeValue - kPedalRate * dt, 0, 1);
  } else {
    handbrakeValue = clampf(jump, 0, 1);
  }
}

// Only layouts 0 and 1 ramp. With both buttons held, right wins because it is tested first. The
// bounds do the centring: right pressed at -0.6 gives -0.545, which is raised to 0, and the next
// frame gives 0.055. On release, 0.05 minus 0.1 is held at 0, so the return does not swing to the
// other side.
void InputManager::rampSteering() {
  platform::input::Input& in = world().input();
  switch (controlNum) {
    case 0:
    case 1: {
      const float h = in.getAxis("Horizontal");
      // A button against the current lock drops to the centre at once and ramps from there.
      if (isSteerRightPressed) {
        steerValue = clampf(steerValue + kSteerStep, 0, 1);
      } else if (steerValue > 0 && isSteerLeftPressed) {
        steerValue = clampf(steerValue - kSteerStep, -1, 0);
      } else if (steerValue > 0 && h == 0) {
        steerValue = clampf(steerValue - kSteerReturn, 0, 1);
      } else if (isSteerLeftPressed) {
        steerValue = clampf(steerValue - kSteerStep, -1, 0);
      } else if (steerValue < 0 && h == 0) {
        steerValue = clampf(steerValue + kSteerReturn, -1, 0);
      } else {
        steerValue = clampf(h, -1, 1);
      }
      break;
    }
    case 2:
      // Tilt replaces the value outright each frame, so anything SetSteerValue() stored earlier is
      // lost in this layout.
      steerValue = clampf(in.acceleration().x, -1, 1);
      break;
    case 3:
      // This layout leaves steerValue as SetSteerValue() last set it; no button or axis changes it
      // here.
      platform::logInfo("{}", steerValue);
      break;
    default:
      break;
  }
}

// The car's pedal flags come from the ramped value and not from the held flags. After a release
// the car therefore still sees the accelerator as pressed until the ramp reaches 0, where both
// flags are false; the two are never true together.
void InputManager::handOff() {
  CarControl* car = carControl.get();
  if (!car) return;
  car->steerValue = steerValue;
  car->handbrakeValue = handbrakeValue;
  // The flag needs more than a tenth of the travel: a value of 0.05 is still passed on above, but
  // does not count as pressed.
  car->isHandBrakePressed = handbrakeValue > 0.1f;
  car->motorInput = motorInput;
  if (motorInput > 0) {
    car->isAcceleratorPressed = true;
    car->isReversePressed = false;
  } else {
    car->isAcceleratorPressed = false;
    car->isReversePressed = motorInput < 0;
  }
}

// The latch is set before the search, so a missing "Time" object is warned about once and not on
// every frame in which rampThrottle() calls this.
void InputManager::startTimerOnce() {
  if (isTimerStarted) return;
  isTimerStarted = true;
  if (platform::SceneObject* time = world().find("Time")) {
    platform::sendMessage(*time, "StartTimer");
  } else {
    platform::logWarning("InputManager: no \"Time\" object; the level clock is not started");
  }
}

// Clears the flags only. The ramped values run back to rest over the next updates, provided the
// axes are at rest, and the selected gear stays as it is.
void InputManager::Reset() {
  isHandBrakePressed = false;
  isSteerRightPressed = false;
  isSteerLeftPressed = false;
  isAcceleratorPressed = false;
  isReversePressed = false;
}

void InputManager::SteerLeftDown() { isSteerLeftPressed = true; }
void InputManager::SteerLeftUp() { isSteerLeftPressed = false; }
void InputManager::SteerRightDown() { isSteerRightPressed = true; }
void InputManager::SteerRightUp() { isSteerRightPressed = false; }

// The gear decides which flag the one pedal sets, and the opposite flag is cleared so that
// rampThrottle() sees a single direction. In reverse gear the level clock is left alone.
void InputManager::AcceleratorDown(platform::SceneObject* pedal) {
  turnPedal(pedal, kPedalDown);
  if (isReverseGear) {
    isAcceleratorPressed = false;
    isReversePressed = true;
    return;
  }
  startTimerOnce();
  isAcceleratorPressed = true;
  isReversePressed = false;
}

// In forward gear the reverse flag is left alone, since the separate reverse pedal may still be
// held.
void InputManager::AcceleratorUp(platform::SceneObject* pedal) {
  turnPedal(pedal, kPedalUp);
  if (isReverseGear) isReversePressed = false;
  isAcceleratorPressed = false;
}

void InputManager::ReverseDown(platform::SceneObject* pedal) {
  turnPedal(pedal, kPedalDown);
  isReversePressed = true;
}

void InputManager::ReverseUp(platform::SceneObject* pedal) {
  turnPedal(pedal, kPedalUp);
  isReversePressed = false;
}

void InputManager::HandbrakeDown(platform::SceneObject* pedal) {
  turnPedal(pedal, kPedalDown);
  isHandBrakePressed = true;
}

void InputManager::HandbrakeUp(platform::SceneObject* pedal) {
  turnPedal(pedal, kPedalUp);
  isHandBrakePressed = false;
}

// This and the two queries below read the raw axis and the held flag, so they answer without the
// delay of the ramps.
bool InputManager::IsAcceleratorPressed() const {
  return world().input().getAxis("Vertical") > 0 || isAcceleratorPressed;
}

bool InputManager::IsReversePressed() const {
  return world().input().getAxis("Vertical") < 0 || isReversePressed;
}

bool InputManager::IsHandBrakePressed() const {
  return world().input().getAxis("Jump") > 0 || isHandBrakePressed;
}

// Takes the 1-based number, so 3 selects case 2 in rampSteering(). The steering flags are dropped
// because a button still held during the change would otherwise keep steering until its release
// call. The choice is not written to the settings here.
void InputManager::SwitchControls(int _controlNum) {
  controlNum = _controlNum - 1;
  isSteerLeftPressed = false;
  isSteerRightPressed = false;
}

// The sound setting affects only the click; the camera message is sent either way.
void InputManager::SwitchCamera() {
  if (Prefs::sfxOn(world().settings())) {
    if (platform::audio::AudioSource* click = buttonSound.get()) click->play();
  }
  if (platform::SceneObject* cam = camManager.get()) platform::sendMessage(*cam, "ChangeCamera");
}

// Decides by the actual time scale and not by the flag: any scale other than about 1 goes back to
// 1. Scale and flag must change together, since update() relies on the flag.
void InputManager::SlowMotion() {
  platform::Time& t = world().time();
  if (nearlyOne(t.timeScale())) {
    t.setTimeScale(kSlowMotionScale);
    Constants::isSlowMotion = true;
  } else {
    t.setTimeScale(1);
    Constants::isSlowMotion = false;
  }
}

// The flag is global and not part of the scene, so it is cleared here before the reload.
void InputManager::Restart() {
  Constants::isGameOver = false;
  world().reloadScene();
}

void InputManager::SwitchGear(platform::SceneObject* buttonImage) {
  if (platform::audio::AudioSource* click = gearSound.get()) click->play();
  isReverseGear = !isReverseGear;
  if (CarControl* car = carControl.get()) car->isReverseGear = isReverseGear;
  if (buttonImage) {
    if (auto* image = buttonImage->getComponent<platform::ui::Image>())
      image->sprite = isReverseGear ? gearRImage : gearDImage;
  }
}

// Stored as given, without clamping, so the caller must keep to -1 … 1. SteeringWheel does so by
// dividing its limited angle by the maximum.
void InputManager::SetSteerValue(float sValue) { steerValue = sValue; }

// Operations that take a pedal take the pedal's object; a button without a picture binds
// them with an empty object ({"object": null}).
LIMO_COMPONENT(InputManager) {
  using IM = InputManager;
  // The strings are the names by which messages and scene data reach these members; SteeringWheel,
  // for one, sends "SetSteerValue", so renaming one means changing its senders too. The casts on
  // the handbrake operations pick the overload that takes a pedal, as the bare name would be
  // ambiguous.
  type.field("cameraController", &IM::cameraController)
      .field("motorInput", &IM::motorInput)
      .field("forwardValue", &IM::forwardValue)
      .field("reverseValue", &IM::reverseValue)
      .field("steerValue", &IM::steerValue)
      .field("handbrakeValue", &IM::handbrakeValue)
      .field("isNeutral", &IM::isNeutral)
      .field("isSteerRightPressed", &IM::isSteerRightPressed)
      .field("isSteerLeftPressed", &IM::isSteerLeftPressed)
      .field("isAcceleratorPressed", &IM::isAcceleratorPressed)
      .field("isReversePressed", &IM::isReversePressed)
      .field("isHandBrakePressed", &IM::isHandBrakePressed)
      .field("isReverseGear", &IM::isReverseGear)
      .field("controlNum", &IM::controlNum)
      .field("gearDImage", &IM::gearDImage)
      .field("gearRImage", &IM::gearRImage)
      .field("reverseWithGear", &IM::reverseWithGear)
      .field("gearSound", &IM::gearSound)
      .field("carControl", &IM::carControl)
      .field("camManager", &IM::camManager)
      .field("buttonSound", &IM::buttonSound)
      .field("isTimerStarted", &IM::isTimerStarted)
      .op("Reset", &IM::Reset)
      .op("SteerLeftDown", &IM::SteerLeftDown)
      .op("SteerLeftUp", &IM::SteerLeftUp)
      .op("SteerRightDown", &IM::SteerRightDown)
      .op("SteerRightUp", &IM::SteerRightUp)
      .op("AcceleratorDown", &IM::AcceleratorDown)
      .op("AcceleratorUp", &IM::AcceleratorUp)
      .op("ReverseDown", &IM::ReverseDown)
      .op("ReverseUp", &IM::ReverseUp)
      .op("HandbrakeDown", static_cast<void (IM::*)(platform::SceneObject*)>(&IM::HandbrakeDown))
      .op("HandbrakeUp", static_cast<void (IM::*)(platform::SceneObject*)>(&IM::HandbrakeUp))
      .op("IsAcceleratorPressed", &IM::IsAcceleratorPressed)
      .op("IsReversePressed", &IM::IsReversePressed)
      .op("IsHandBrakePressed", &IM::IsHandBrakePressed)
      .op("SwitchControls", &IM::SwitchControls)
      .op("SwitchCamera", &IM::SwitchCamera)
      .op("SlowMotion", &IM::SlowMotion)
      .op("Restart", &IM::Restart)
      .op("SwitchGear", &IM::SwitchGear)
      .op("SetSteerValue", &IM::SetSteerValue);
}

}  // namespace game::vehicle
