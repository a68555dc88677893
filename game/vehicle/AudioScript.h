#pragma once
// Shapes the engine loop of the player's car every physics step: pitch from the speed (1 at
// 68 km/h, within minPitch … maxPitch) and volume from the throttle (within minVolume …
// maxVolume, so reversing plays at the minimum).

#include <vector>

#include "platform/core/Component.h"

namespace platform::physics {
class WheelCollider;
}
namespace platform::audio {
class AudioSource;
}

namespace game::vehicle {

class CarControl;

class AudioScript : public platform::Component {
 public:
  /// Unused by the sound step, rpm.
  float MaxEngineRPM = 3000;
  /// Unused by the sound step, rpm.
  float MinEngineRPM = 1000;
  /// Unused.
  float Speed = 0;
  /// The engine loop.
  platform::Ref<platform::audio::AudioSource> engineAudio;
  /// Unused by the sound step, rpm.
  float EngineRPM = 0;
  /// Pitch range of the engine loop (factors of the clip's own speed).
  float minPitch = 0;
  float maxPitch = 0;
  /// Volume range of the engine loop, 0 … 1.
  float minVolume = 0;
  float maxVolume = 0;
  /// Unused by the sound step.
  std::vector<float> GearRatio;
  /// Unused by the sound step.
  int CurrentGear = 0;
  /// Front wheel colliders; unused by the sound step (any component until the wheel collider
  /// type is in).
  platform::Ref<platform::physics::WheelCollider> Wheel_FL;
  platform::Ref<platform::physics::WheelCollider> Wheel_FR;

  void start() override;
  void fixedUpdate() override;

 private:
  platform::Ref<CarControl> carController;
};

}  // namespace game::vehicle
