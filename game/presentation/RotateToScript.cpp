/*
 * Hands each request to the tween engine with a fixed duration, so a small turn takes as long as a
 * large one.
 */
#include "game/presentation/RotateToScript.h"

#include "platform/core/Registry.h"
#include "platform/tween/TweenEngine.h"

namespace game::presentation {

namespace {
constexpr float kTurnSeconds = 0.35f;
}

void RotateToScript::Rotate(platform::Vec3 values) {
  world().tweens().rotateEuler(object(), values, kTurnSeconds, platform::tween::Space::Local);
}

LIMO_COMPONENT(RotateToScript) { type.op("Rotate", &RotateToScript::Rotate); }

}  // namespace game::presentation
