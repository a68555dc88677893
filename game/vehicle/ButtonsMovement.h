#pragma once
// Pushes and turns its object from four on-screen buttons: forward and reverse move it along
// its own forward axis, right and left turn it about its own up axis. Steps are per frame.

#include "platform/core/Component.h"

namespace game::vehicle {

class ButtonsMovement : public platform::Component {
 public:
  /// Distance (units) and turn (degrees) per frame at full button.
  float speed = 0.1f;
  /// A move button is held.
  bool canMove = false;
  /// A turn button is held.
  bool canRotate = false;
  /// 1 forward, −1 reverse.
  float moveVal = 1;
  /// 1 right, −1 left.
  float rotationVal = 1;

  void update() override;

  /// Forward button held: moveVal 1, moving.
  void ForwardButtonPressed();
  /// Reverse button held: moveVal −1, moving.
  void ReverseButtonPressed();
  /// A move button released: stop moving.
  void ForwardButtonReleased();
  void ReverseButtonReleased();
  /// Right button held: rotationVal 1, turning.
  void RightButtonPressed();
  /// Left button held: rotationVal −1, turning.
  void LeftButtonPressed();
  /// A turn button released: stop turning.
  void RightButtonReleased();
  void LeftButtonReleased();
};

}  // namespace game::vehicle
