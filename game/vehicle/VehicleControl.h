#pragma once
// A keyboard-driven car controller kept beside the main driving model: "i" works the ignition
// (beep, starter, off), "m"/"n" pick the manual or automatic gearbox, "a"/"z" shift in manual,
// space ("Jump") pulls the handbrake, the "Horizontal"/"Vertical" axes steer and drive. Full
// lock narrows with speed (13 degrees standing, 2 degrees from 100 km/h) and a turbo whistle
// follows the engine speed. Torques are newton-metres, speeds km/h, engine speeds rpm.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::audio {
class AudioSource;
}
namespace platform::physics {
class WheelCollider;
}

namespace game::vehicle {

class VehicleControl : public platform::Component {
 public:
  using Wheel = platform::Ref<platform::physics::WheelCollider>;

  /// Drive torque per unit of gear ratio, N·m.
  int bhp = 0;
  /// Current drive torque, N·m (run-time state).
  float torque = 0;
  /// Brake torque of the brakes and the handbrake, N·m.
  int brakeTorque = 0;
  /// Gear ratios, first gear first (at least one for the car to drive).
  std::vector<float> gearRatio;
  /// Index into gearRatio (run-time state).
  int currentGear = 0;
  /// Ignition step 1 (beep) done (run-time state).
  bool ignP1 = false;
  /// Ignition step 2 (starter) done (run-time state).
  bool IgnP2 = false;
  /// Object with the ignition warning beep's audio source.
  platform::ObjectRef IgnBeep;
  /// Object with the starter's audio source.
  platform::ObjectRef IgnMain;
  /// Object with the engine idle's audio source.
  platform::ObjectRef idleSound;
  /// Object with the turbo whistle's audio source.
  platform::ObjectRef turboSound;
  /// The four wheels.
  Wheel FL, FR, RL, RR;
  /// Speed, km/h (run-time state).
  float currentSpeed = 0;
  /// Drive is cut at and above this speed, km/h.
  int maxSpeed = 0;
  /// Drive needs a speed above this, km/h; below 0 so that a standing car can drive off.
  int maxRevSpeed = -1;
  /// Current full-lock steer angle, degrees (run-time state).
  float SteerAngle = 0;
  /// Brake and reversing light groups (not switched by this controller).
  platform::ObjectRef BrakeLgts, RevLgts;
  /// Engine running (run-time state).
  bool engineIsOn = false;
  /// Manual gearbox selected.
  bool isManual = false;
  /// Engine speed, rpm (run-time state).
  float engineRPM = 0;
  /// Engine speed that shifts up and cuts the drive, rpm.
  float gearUpRPM = 0;
  /// Engine speed that shifts down, rpm.
  float gearDownRPM = 0;
  /// Cleared at start; kept for the scenes that set it.
  bool handBraked = false;
  /// Backfire sound (not played by this controller).
  platform::Ref<platform::audio::AudioSource> BacFire_Sound;
  /// Skid sound, enabled while the right rear tyre slides sideways faster than 10 m/s.
  platform::Ref<platform::audio::AudioSource> skidAudio;

  void start() override;
  void update() override;

  /// Full lock by speed, then both front wheels by the "Horizontal" axis.
  void Steer();
  /// Rear-wheel drive or brake, front brakes, turbo pitch.
  void Accelerate();
  /// Shifts on "a" (up) and "z" (down).
  void ManualGears();
  /// Shifts by engine speed against gearUpRPM and gearDownRPM.
  void AutoGears();
  /// Brake torque on all four wheels.
  void HandBrakes();
  /// Reads the brake and reverse inputs; the light groups are left as the scene has them.
  void BrakeLights();

 private:
  float ratio() const;
  void ignition();

  platform::ObjectRef COM;
};

}  // namespace game::vehicle
