/*
 * Turns the object by its speed times the frame's game time: at 90 degrees a second, a frame of
 * 0.02 s adds 1.8 degrees.
 */
#include "game/presentation/RotateScript.h"

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game::presentation {

void RotateScript::update() {
  if (canRotate) transform().rotate({0, speed * world().time().deltaTime(), 0});
}

LIMO_COMPONENT(RotateScript) {
  type.field("speed", &RotateScript::speed)
      .field("canRotate", &RotateScript::canRotate)
      .op("RotateCar", &RotateScript::RotateCar);
}

}  // namespace game::presentation
