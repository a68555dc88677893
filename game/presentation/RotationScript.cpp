#include "game/presentation/RotationScript.h"

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game::presentation {

void RotationScript::update() {
  platform::input::Input& in = world().input();
  float dx = 0;
  if (in.getMouseButton(0)) {
    dx = in.getAxis("Mouse X");
  } else if (in.touchCount() > 0) {
    // A finger moves the model the way the mouse does: the same 0.1 per pixel.
    dx = in.getTouch(0).deltaPosition.x * 0.1f;
  } else {
    return;
  }
  transform().rotate({0, -speed * dx, 0});
}

LIMO_COMPONENT(RotationScript) { type.field("speed", &RotationScript::speed); }

}  // namespace game::presentation
