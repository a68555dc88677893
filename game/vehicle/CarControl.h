#pragma once
// The limousine's driving model. Every physics step it turns the driver input's throttle,
// steering and handbrake into front steer angles, rear drive torque, brake torque on all four
// wheels and a speed-dependent drag, and switches the skid sound. One fixed gear, rear-wheel
// drive, a hard speed cut-off, and a large brake when reversing against the motion.

#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::physics {
class WheelCollider;
class Rigidbody;
}  // namespace platform::physics
namespace platform::audio {
class AudioSource;
}

namespace game::vehicle {

class CarControl : public platform::Component {
 public:
  using Wheel = platform::Ref<platform::physics::WheelCollider>;
  using Source = platform::Ref<platform::audio::AudioSource>;

  Wheel Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR;
  /// Gear ratios; the drive torque is divided by GearRatio[CurrentGear] (never 0).
  std::vector<float> GearRatio;
  /// Index into GearRatio; nothing changes it at run time.
  int CurrentGear = 0;
  int CurrentGearNum = 0;
  /// Drive torque at full throttle before the gear ratio, N·m.
  float EngineTorque = 600;
  float MaxEngineRPM = 3000;
  float MinEngineRPM = 1000;
  /// Full-lock front-wheel angle at or below 60 km/h, degrees.
  float SteerAngleMax = 35;
  /// Full-lock angle above 60 km/h, degrees.
  float SteerAngleMin = 15;
  /// Full-lock angle taken while the handbrake is on, degrees.
  float SteerAngleWhileBrake = 20;
  /// Handbrake torque on every wheel, N·m.
  float brakeTorque = 19500;
  /// Current full-lock angle, degrees (run-time state).
  float SteerAngle = 0;
  /// Marker whose local position gives the centre of mass.
  platform::ObjectRef COM;
  /// Current speed, km/h, never negative.
  float Speed = 0;
  /// Forward speed above which drive torque is cut, km/h.
  float maxSpeed = 150;
  /// Speed above which reverse torque is cut, km/h.
  float maxReverseSpeed = 50;
  /// Speed above which the handbrake makes the skid sound, km/h.
  float skidAtSpeed = 55;
  /// Sideways slip above which the skid sound plays.
  float skidAtSlip = 0.5f;
  Source engineAudio, skidAudio, hitAudio, hornAudio, gearShiftSound;
  float initialPitch = 0;
  platform::ObjectRef ignitionFire;
  /// Copied from the driver input at its start; the driving step does not read it.
  bool reverseWithGear = false;
  platform::ObjectRef brakeLightsOff, brakeLightsOn, reverseLightsOff, reverseLightsOn;
  /// Hazard lights; switched off by RecoverCar.
  platform::ObjectRef blinkLights;
  float EngineRPM = 0;
  float gearChangeDelay = 0;
  /// Throttle -1 … 1, written by the driver input every frame.
  float motorInput = 0;
  /// Steering -1 … 1.
  float steerValue = 0;
  /// Handbrake 0 … 1.
  float handbrakeValue = 0;
  bool isAcceleratorPressed = false;
  bool isReversePressed = false;
  bool isHandBrakePressed = false;
  bool isReverseGear = false;

  void start() override;
  void fixedUpdate() override;

  /// Activates "Sounds", releases the body and starts the engine sound 2.3 s later.
  void EnableSounds();
  /// Sets the car's own source pitch to the next of 1.2, 0.9, 1.2, …
  void PlaySound();
  /// Does nothing.
  void ShowLigths(float brakeValue, float reverseValue);
  /// A counted crash: skid sound off, engine paused, crash sound.
  void CarCrashed();
  /// Back from a crash: skid sound on, engine resumed, hazard lights off.
  void RecoverCar();
  /// Stops the car's drive and steering and its skid sound.
  void GameOver();

 private:
  platform::Sequence EngineSound();
  void setBrakes(float front, float rear);

  float pitchVal = 1.2f;
  Source _audioSource;
  platform::Ref<platform::physics::Rigidbody> _rigidBody;
};

}  // namespace game::vehicle
