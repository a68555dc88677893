#pragma once
// Spins its object steadily about its own up axis while switched on (the garage car on its
// turntable); the spin follows game time, so it stops while the game is paused.

#include "platform/core/Component.h"

namespace game::presentation {

class RotateScript : public platform::Component {
 public:
  /// Degrees per second of game time.
  float speed = 1;
  /// The spin runs while true.
  bool canRotate = false;

  /// Switches the spin on or off.
  void RotateCar(bool flag) { canRotate = flag; }

  void update() override;
};

}  // namespace game::presentation
