#include "game/presentation/AnimationScript.h"

#include "platform/core/Registry.h"
#include "platform/tween/TweenEngine.h"

namespace game::presentation {

using platform::tween::Ease;

void AnimationScript::onEnable() { AnimateIn(); }

void AnimationScript::AnimateIn() {
  if (isAnimting) return;
  isAnimting = true;
  auto& tweens = world().tweens();
  tweens.stopAll(object());
  platform::Ref<AnimationScript> self(this);
  tweens.moveLocalY(object(), InPosY, time).delay(delay).ease(Ease::OutExpo).onComplete([self] {
    if (AnimationScript* s = self.get()) s->isAnimting = false;
  });
}

void AnimationScript::AnimateOut() {
  if (isAnimting) return;
  isAnimting = true;
  auto& tweens = world().tweens();
  tweens.stopAll(object());
  platform::Ref<AnimationScript> self(this);
  tweens.moveLocalY(object(), OutPosY, time).delay(delay).ease(Ease::OutExpo).onComplete([self] {
    if (AnimationScript* s = self.get()) s->isAnimting = false;
  });
  startSequence(HideAfterSlide());
}

platform::Sequence AnimationScript::HideAfterSlide() {
  // The hiding wait does not include the delay.
  co_await platform::waitSeconds(time - 0.15);
  isAnimting = false;
  object().setActive(false);
}

LIMO_COMPONENT(AnimationScript) {
  type.field("InPosY", &AnimationScript::InPosY)
      .field("OutPosY", &AnimationScript::OutPosY)
      .field("time", &AnimationScript::time)
      .field("delay", &AnimationScript::delay)
      .op("AnimateIn", &AnimationScript::AnimateIn)
      .op("AnimateOut", &AnimationScript::AnimateOut);
}

}  // namespace game::presentation
