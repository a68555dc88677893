#pragma once
// The level clock on the object "Time": zero until the first accelerator press ("StartTimer"),
// then game time (slowed by slow motion, stopped by the pause) until the level is completed or
// failed. It shows "mm:ss" and takes the in-level stars away as the clock passes the level's
// reference time (third star) and twice that time (second star).

#include "platform/core/Component.h"

namespace platform::ui {
class Text;
}

namespace game::level {

class TimeScript : public platform::Component {
 public:
  /// The clock display.
  platform::Ref<platform::ui::Text> timeText;
  /// The in-level star display: three children, first to third star.
  platform::ObjectRef stars;
  /// The level clock, seconds of game time.
  float gameTime = 0;
  /// The level's reference time, whole seconds, taken before the first frame.
  float levelTime = 0;
  /// The clock runs (the field "start"; renamed here beside the start() hook).
  bool start_ = false;

  void start() override;
  void update() override;
  /// The first accelerator press: the clock runs from now on. Later calls change nothing.
  void StartTimer();
};

}  // namespace game::level
