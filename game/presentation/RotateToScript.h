#pragma once
// Turns its object smoothly to a given local orientation on request (0.35 s, linear). The
// pedals of the on-screen controls lean forward and back with it. A new request supersedes a
// turn still running and starts from wherever the object is then.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::presentation {

class RotateToScript : public platform::Component {
 public:
  /// Turns the local rotation to Euler angles `values` (degrees) in 0.35 s of game time.
  void Rotate(platform::Vec3 values);
};

}  // namespace game::presentation
