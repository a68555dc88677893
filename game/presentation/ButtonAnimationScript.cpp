/*
 * Loops without end over series of three wiggles, using timed tweens for the motion and the
 * sequence's waits for the rhythm.
 */
#include "game/presentation/ButtonAnimationScript.h"

#include "platform/core/Registry.h"
#include "platform/tween/TweenEngine.h"

namespace game::presentation {

using platform::tween::Axis;
using platform::tween::Space;

void ButtonAnimationScript::start() { startSequence(Wiggle()); }

platform::Sequence ButtonAnimationScript::Wiggle() {
  double wait = delay;
  for (;;) {
    co_await platform::waitSeconds(wait);
    auto& tweens = world().tweens();
    platform::SceneObject& self = object();
    // Only the first wiggle of a series grows the button; it keeps that size until the third.
    if (animCount == 3) tweens.scale(self, {1.05f, 1.05f, 1.05f}, 0.15f);
    // One wiggle: 0.6 s, three rotations about z started together.
    tweens.rotateAxis(self, Axis::Z, -3.5f, 0.15f, Space::World);
    // The delays chain the turns: -3.5 is reached at 0.15 s, 3.5 at 0.45 s and 0 at 0.6 s.
    tweens.rotateAxis(self, Axis::Z, 3.5f, 0.3f, Space::World).delay(0.15f);
    tweens.rotateAxis(self, Axis::Z, 0.0f, 0.15f, Space::World).delay(0.45f);
    animCount -= 1;
    if (animCount < 1) {
      animCount = 3;
      tweens.scale(self, {1, 1, 1}, 0.15f).delay(0.45f);
      // Counted from the start of the last wiggle, so the default 2 s leaves 1.4 s of rest.
      wait = delay;
    } else {
      wait = 0.6;
    }
  }
}

LIMO_COMPONENT(ButtonAnimationScript) { type.field("delay", &ButtonAnimationScript::delay); }

}  // namespace game::presentation
