/*
 * Moves its object between two local heights, with one flag guarding both directions: a request
 * made while the flag is set is dropped. The slide's completion clears the flag, but on the way
 * out HideAfterSlide clears it earlier and deactivates the object.
 */
#include "game/presentation/AnimationScript.h"

#include "platform/core/Registry.h"
#include "platform/tween/TweenEngine.h"

namespace game::presentation {

using platform::tween::Ease;

void AnimationScript::onEnable() { AnimateIn(); }

bool AnimationScript::beginSlide(float toY) {
  if (isAnimting) return false;
  isAnimting = true;
  auto& tweens = world().tweens();
  // A slide-out hides the object before its tween has ended, so a leftover tween is stopped here
  // before the new one starts.
  tweens.stopAll(object());
  platform::Ref<AnimationScript> self(this);
  tweens.moveLocalY(object(), toY, time).delay(delay).ease(Ease::OutExpo).onComplete([self] {
    if (AnimationScript* s = self.get()) s->isAnimting = false;
  });
  return true;
}

void AnimationScript::AnimateIn() { beginSlide(InPosY); }

void AnimationScript::AnimateOut() {
  if (beginSlide(OutPosY)) startSequence(HideAfterSlide());
}

platform::Sequence AnimationScript::HideAfterSlide() {
  // The hiding wait does not include the delay.
  co_await platform::waitSeconds(time - 0.15);
  // Must be cleared before hiding, or a prompt reactivation would have its AnimateIn dropped. With
  // the default time of 0.5 this happens after 0.35 s, ahead of the tween's own completion.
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
