#pragma once
// The driver input: turns on-screen pedals and buttons, keys, a gamepad and device tilt into
// the throttle, steering and handbrake the car controller reads every physics step. It sits on
// the scene object "InputManager" of every level. Values are ramped once per rendered frame and
// handed to the car at the end of the same update; in slow motion nothing is ramped or handed
// over, so the car keeps its last inputs. The first forward throttle (pedal or keyboard and
// gamepad axis, forward gear) sends "StartTimer" to the object "Time", once per level load.

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}

namespace game::vehicle {

class CarControl;

class InputManager : public platform::Component {
 public:
  /// The smooth camera rig's controller; kept for the scene files, never used.
  platform::Ref<platform::Component> cameraController;
  /// Ramped throttle, −1 (full reverse) … 1 (full forward).
  float motorInput = 0;
  /// Unused.
  float forwardValue = 0;
  /// Unused.
  float reverseValue = 0;
  /// Ramped steering, −1 (full left) … 1 (full right).
  float steerValue = 0;
  /// Ramped handbrake, 0 … 1.
  float handbrakeValue = 0;
  /// Unused.
  bool isNeutral = false;
  /// The right steering button is held.
  bool isSteerRightPressed = false;
  /// The left steering button is held.
  bool isSteerLeftPressed = false;
  /// The accelerator pedal is held in forward gear.
  bool isAcceleratorPressed = false;
  /// The reverse pedal is held, or the accelerator in reverse gear.
  bool isReversePressed = false;
  /// The handbrake button is held.
  bool isHandBrakePressed = false;
  /// The gear button is in reverse (forward at every load).
  bool isReverseGear = false;
  /// Control layout: stored "Controls" − 1 (0 buttons, 1 wheel; a stored value that is no
  /// layout of the game reads as layout 1). SwitchControls may also set 2 tilt, 3 wheel only.
  int controlNum = 0;
  /// Gear-button picture for forward gear.
  platform::SpriteRef gearDImage;
  /// Gear-button picture for reverse gear.
  platform::SpriteRef gearRImage;
  /// Copied to the car controller at start.
  bool reverseWithGear = false;
  /// Click of the gear button (played whatever the sound setting says).
  platform::Ref<platform::audio::AudioSource> gearSound;
  /// The car's controller (on the object tagged "Car"), found at start.
  platform::Ref<CarControl> carControl;
  /// The object "Main Camera", found at start.
  platform::ObjectRef camManager;
  /// The audio source on the object "ButtonSound", found at start.
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// "StartTimer" has been sent this load.
  bool isTimerStarted = false;

  void start() override;
  void update() override;

  /// Releases every held button flag (handbrake, steering, pedals).
  void Reset();
  /// Left steering button held / released.
  void SteerLeftDown();
  void SteerLeftUp();
  /// Right steering button held / released.
  void SteerRightDown();
  void SteerRightUp();
  /// Accelerator pedal pressed: turns `pedal` (may be null) down; forward gear drives forward
  /// and starts the level clock once, reverse gear drives backward.
  void AcceleratorDown(platform::SceneObject* pedal);
  /// Accelerator pedal released: turns `pedal` back up.
  void AcceleratorUp(platform::SceneObject* pedal);
  /// Reverse pedal pressed / released; `pedal` may be null.
  void ReverseDown(platform::SceneObject* pedal);
  void ReverseUp(platform::SceneObject* pedal);
  /// Handbrake pressed / released; `pedal` is the picture to turn, or null for a plain button.
  void HandbrakeDown(platform::SceneObject* pedal);
  void HandbrakeUp(platform::SceneObject* pedal);
  /// Handbrake button without a picture.
  void HandbrakeDown() { HandbrakeDown(nullptr); }
  void HandbrakeUp() { HandbrakeUp(nullptr); }
  /// Forward throttle held: keyboard or gamepad "Vertical" > 0, or the accelerator flag.
  bool IsAcceleratorPressed() const;
  /// Reverse held: "Vertical" < 0, or the reverse flag.
  bool IsReversePressed() const;
  /// Handbrake held: "Jump" > 0, or the handbrake flag.
  bool IsHandBrakePressed() const;
  /// Layout change from the pause menu: `_controlNum` is the new "Controls" value (1 …).
  void SwitchControls(int _controlNum);
  /// Camera button: a click (sound on) and "ChangeCamera" to the main camera.
  void SwitchCamera();
  /// Toggles slow motion: time scale 0.1, or back to 1.
  void SlowMotion();
  /// Clears the game-over flag and reloads the current scene.
  void Restart();
  /// Gear button: click, toggle forward/reverse (also on the car) and show the gear picture
  /// on the Image of `buttonImage`.
  void SwitchGear(platform::SceneObject* buttonImage);
  /// Steering from the on-screen wheel, −1 … 1.
  void SetSteerValue(float sValue);

 private:
  void startTimerOnce();
  void rampThrottle(float dt);
  void rampHandbrake(float dt);
  void rampSteering();
  void handOff();
};

}  // namespace game::vehicle
