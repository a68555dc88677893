#pragma once
// The player's car sound switches: silences the car's sound children when sound effects are
// off, and plays a short gear change on the engine loops (the load sound dips and the off-load
// sound takes over for 0.1 s). A second change while one runs is ignored.

#include "platform/core/Component.h"

namespace platform::physics {
class WheelCollider;
}
namespace platform::audio {
class AudioSource;
}

namespace game::vehicle {

class SoundScript : public platform::Component {
 public:
  /// Engine under load.
  platform::Ref<platform::audio::AudioSource> onSound;
  /// Engine off load.
  platform::Ref<platform::audio::AudioSource> offSound;
  /// Rear wheel colliders; unused (any component until the wheel collider type is in).
  platform::Ref<platform::physics::WheelCollider> rearLeft;
  platform::Ref<platform::physics::WheelCollider> rearRight;

  void start() override;
  void onDisable() override;

  /// Gear-change effect; ignored while one is running.
  void ChangeGear();
  /// Unused.
  void InputValues(float inputValue, bool isAccPressed);
  /// Ends a gear change after `delay` seconds of game time.
  platform::Sequence GearChanged(float delay);
  /// A gear change is running.
  bool changingGear() const { return isChangingGear; }

 private:
  [[maybe_unused]] bool pressed = false;
  bool isChangingGear = false;
  [[maybe_unused]] float gearValue = 0;
  [[maybe_unused]] float MaxEngineRPM = 6000;
  [[maybe_unused]] float pitchOffset = 0.8f;
};

}  // namespace game::vehicle
