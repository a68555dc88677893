#pragma once
// A model turntable: while the primary pointer (left mouse button or a finger) is held, the
// object turns about its own vertical axis against the horizontal drag, and stops dead when it
// is let go.

#include "platform/core/Component.h"

namespace game::presentation {

class RotationScript : public platform::Component {
 public:
  /// Degrees of turn per unit of horizontal pointer movement ("Mouse X": 0.1 per pixel).
  float speed = 50;

  void update() override;
};

}  // namespace game::presentation
