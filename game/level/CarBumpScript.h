#pragma once
// On the player's car: what the player feels of a knock that does not count as a crash (a lamp
// post, a traffic-light pole, a bollard): a dull thud and a short jolt of the camera, so that a
// car stopped dead by a post never looks like a frozen game. Traffic and buildings ("Vehicle")
// are the crash counter's; the ground and soft brushes (under `minSpeed`) stay silent.

#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}

namespace game::level {

class CarBumpScript : public platform::Component {
 public:
  /// The thud, played while sound effects are on.
  platform::Ref<platform::audio::AudioSource> bumpSound;
  /// Slowest knock that is felt, m/s of closing speed.
  float minSpeed = 1.5f;
  /// Jolt of the camera per m/s of closing speed, metres (at most `maxJolt`).
  float joltPerSpeed = 0.03f;
  float maxJolt = 0.35f;
  /// Shortest time between two knocks, seconds (a scrape along a wall is one knock).
  float quietTime = 0.4f;
  /// Knocks felt so far.
  int bumps = 0;

  void update() override;
  void onCollisionEnter(const platform::physics::Collision& collision) override;

 private:
  float sinceLast_ = 1e9f;
};

}  // namespace game::level
