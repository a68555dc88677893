/*
 * Moves and turns an object from button events. The press and release methods only record state, a
 * direction value plus a flag for moving and another for turning, and update() applies that state
 * once per frame, so motion goes on between a press and its release.
 */
#include "game/vehicle/ButtonsMovement.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace game::vehicle {

void ButtonsMovement::update() {
  platform::Transform& t = transform();
  // No frame time enters the step: the default speed of 0.1 at 60 frames per second makes 6 units,
  // or 6 degrees, per second. Moving comes before turning, so a frame's move still follows the old
  // heading.
  if (canMove) t.translate({0, 0, speed * moveVal}, false);
  if (canRotate) t.rotate({0, speed * rotationVal, 0}, false);
}

void ButtonsMovement::ForwardButtonPressed() {
  moveVal = 1;
  canMove = true;
}

void ButtonsMovement::ReverseButtonPressed() {
  moveVal = -1;
  canMove = true;
}

// Only the flag is cleared; moveVal keeps its last direction, which has no effect until a press
// sets both again.
void ButtonsMovement::ForwardButtonReleased() { canMove = false; }
void ButtonsMovement::ReverseButtonReleased() { canMove = false; }

void ButtonsMovement::RightButtonPressed() {
  rotationVal = 1;
  canRotate = true;
}

void ButtonsMovement::LeftButtonPressed() {
  rotationVal = -1;
  canRotate = true;
}

void ButtonsMovement::RightButtonReleased() { canRotate = false; }
void ButtonsMovement::LeftButtonReleased() { canRotate = false; }

LIMO_COMPONENT(ButtonsMovement) {
  using BM = ButtonsMovement;
  type.field("speed", &BM::speed)
      .field("canMove", &BM::canMove)
      .field("canRotate", &BM::canRotate)
      .field("moveVal", &BM::moveVal)
      .field("rotationVal", &BM::rotationVal)
      .op("ForwardButtonPressed", &BM::ForwardButtonPressed)
      .op("ReverseButtonPressed", &BM::ReverseButtonPressed)
      .op("ForwardButtonReleased", &BM::ForwardButtonReleased)
      .op("ReverseButtonReleased", &BM::ReverseButtonReleased)
      .op("RightButtonPressed", &BM::RightButtonPressed)
      .op("LeftButtonPressed", &BM::LeftButtonPressed)
      .op("RightButtonReleased", &BM::RightButtonReleased)
      .op("LeftButtonReleased", &BM::LeftButtonReleased);
}

}  // namespace game::vehicle
