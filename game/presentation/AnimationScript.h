#pragma once
// Slides a user-interface element vertically into place whenever it becomes active, and on
// request slides it away and hides it. Requests that arrive while a slide runs are dropped.

#include "platform/core/Component.h"

namespace game::presentation {

class AnimationScript : public platform::Component {
 public:
  /// Local y when shown.
  float InPosY = 0;
  /// Local y when slid away.
  float OutPosY = 0;
  /// Duration of a slide, seconds.
  float time = 0.5f;
  /// Delay before a slide starts, seconds.
  float delay = 0;
  /// A slide is running.
  bool isAnimting = false;

  void onEnable() override;
  /// Slides in to InPosY (also done each time the element becomes active).
  void AnimateIn();
  /// Slides out to OutPosY and hides the element 0.15 s before the slide would end.
  void AnimateOut();

 private:
  /// Starts a slide to local y `toY` unless one runs; false when the request is dropped.
  bool beginSlide(float toY);
  platform::Sequence HideAfterSlide();
};

}  // namespace game::presentation
