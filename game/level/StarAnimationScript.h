#pragma once
// One star of the level-complete dialog: grows in after its delay, spins for half a second,
// stands upright and chimes.

#include "platform/core/Component.h"

namespace game::level {

class StarAnimationScript : public platform::Component {
 public:
  /// Spin speed, degrees per second.
  float speed = 0;
  /// When this star starts, seconds after its activation.
  float delay = 0;
  /// Spin time left, tenths of a second (falls by 0.1 per second: 0.05 spins 0.5 s).
  float timer = 0.05f;
  /// The star is spinning.
  bool canAnimate = false;

  void start() override;
  void update() override;
  /// Lets the star spin after `delay` seconds.
  void StartAnimating(float delay);
  /// Plays the star's chime after `delay` seconds.
  void PlayStarSound(float delay);

 private:
  platform::Sequence spinAfter(float delay);
  platform::Sequence chimeAfter(float delay);
};

}  // namespace game::level
