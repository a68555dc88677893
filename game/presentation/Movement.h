#pragma once
// A free-moving viewpoint for looking round a scene: the "Vertical" axis moves it along its own
// forward axis and "Horizontal" along its right axis, `speed` units a frame at full deflection;
// the key "p" saves a screenshot "Screenshot<N>.png" in the private data folder, N counting on
// across runs from the stored "Img Num".

#include "platform/core/Component.h"

namespace game::presentation {

class Movement : public platform::Component {
 public:
  /// Distance per frame at full axis deflection, world units.
  float speed = 0.1f;

  void update() override;

 private:
  platform::Sequence SaveScreenshot(int number);
};

}  // namespace game::presentation
