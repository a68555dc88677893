#pragma once
// Makes a button draw attention: after a pause it grows a little, wiggles three times and
// shrinks back, then rests and repeats for as long as it is active.

#include "platform/core/Component.h"

namespace game::presentation {

class ButtonAnimationScript : public platform::Component {
 public:
  /// Pause before the first series and between series, seconds.
  float delay = 2;
  /// Wiggles left in the current series: 3, 2, 1, then back to 3.
  int animCount = 3;

  void start() override;

 private:
  platform::Sequence Wiggle();
};

}  // namespace game::presentation
