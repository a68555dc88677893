#pragma once
// Fills an image over the loading screen's wait, so the player sees that something happens.
// It counts game time like the wait itself, so the bar is full when the next scene opens.

#include "platform/core/Component.h"

namespace platform::ui {
class Image;
}

namespace game::presentation {

class LoadingBar : public platform::Component {
 public:
  /// The image whose fill amount grows from 0 to 1.
  platform::Ref<platform::ui::Image> fill;
  /// Seconds of game time from empty to full.
  float duration = 4;

  void start() override;
  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace game::presentation
