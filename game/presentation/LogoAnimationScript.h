#pragma once
// Keeps the title logo alive: it slides in from the right (457 units in 3 s), then, again and
// again, one of three effects drawn at random after 2 s of stillness: three blinks (0.3 s off,
// 0.3 s on), a sweep-fill drawn four times (0.1 of the picture every 0.075 s, the refills
// vertical from alternate edges), or a slide out to the left and in again from the right.
// Waits are game time; slides move the logo in its parent's space.

#include "platform/core/Component.h"

namespace game::presentation {

class LogoAnimationScript : public platform::Component {
 public:
  /// The logo: an object with a user-interface Image whose fill the fill effect changes.
  platform::ObjectRef text;
  /// Blinks done in the running blink effect (0 … 2).
  int blinkCount = 0;
  /// Refills done in the running fill effect (0 … 3).
  int fillCount = 0;

  void start() override;

  /// Jumps the logo to the right and slides it to the centre after `delay` seconds.
  void MoveIn(float delay);
  /// Draws the next effect (1 blink, 2 fill, 3 slide out) and starts it.
  void SelectAnim();
  /// Slides the logo out to the left after 2 s, then in again after 1 s more.
  void MoveOut();
  /// One blink after `delay` seconds; chains the next one or draws again after the third.
  platform::Sequence Blink(float delay);
  /// One fill step after `delay` seconds; `setZero` empties the picture first (and waits 0.5 s).
  platform::Sequence Fill(float delay, bool setZero);
};

}  // namespace game::presentation
