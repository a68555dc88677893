#pragma once
// Holds a target position that other components set and read; it does nothing else.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::presentation {

class LookAtTargetScript : public platform::Component {
 public:
  /// The last position given to SetTargetPosition, world units.
  platform::Vec3 targetPosition{};

  /// `targetPosition` := `pos`.
  void SetTargetPosition(platform::Vec3 pos) { targetPosition = pos; }
};

}  // namespace game::presentation
