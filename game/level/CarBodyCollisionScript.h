#pragma once
// On the car's body: driving into the current checkpoint's trigger removes that checkpoint
// with a chime and tells its chain ("CheckPointReached").

#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}

namespace game::level {

class CarBodyCollisionScript : public platform::Component {
 public:
  /// Chime when a checkpoint is passed (sound effects on only).
  platform::Ref<platform::audio::AudioSource> checkpointSound;

  void onTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace game::level
