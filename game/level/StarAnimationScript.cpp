/*
 * Grows the star with a tween while a timed spin runs beside it, then chimes. start launches both
 * with the same delay; the sequence sets canAnimate, and update turns the star and runs timer down
 * until it clears the flag.
 */
#include "game/level/StarAnimationScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"

namespace game::level {

void StarAnimationScript::start() {
  world()
      .tweens()
      .scale(object(), platform::Vec3::one(), 1.6f)
      .delay(delay)
      .ease(platform::tween::Ease::OutBack);
  // The growth lasts 1.6 s, so with the default timer the star chimes while still growing.
  StartAnimating(delay);
}

void StarAnimationScript::StartAnimating(float wait) { startSequence(spinAfter(wait)); }

platform::Sequence StarAnimationScript::spinAfter(float wait) {
  co_await platform::waitSeconds(wait);
  canAnimate = true;
}

void StarAnimationScript::PlayStarSound(float wait) { startSequence(chimeAfter(wait)); }

platform::Sequence StarAnimationScript::chimeAfter(float wait) {
  co_await platform::waitSeconds(wait);
  // A star without an audio source stays silent.
  if (auto* chime = getComponent<platform::audio::AudioSource>()) chime->play();
}

void StarAnimationScript::update() {
  if (!canAnimate) return;
  float dt = world().time().deltaTime();
  if (timer > 0) {
    transform().rotate({0, 0, dt * speed});
  } else {
    // The spin stops at whatever angle the last frame reached, so the rotation is reset to
    // upright.
    transform().setLocalRotation(platform::Quat::identity());
    // Cleared so that the chime is started once, not in every later frame.
    canAnimate = false;
    PlayStarSound(0);
  }
  timer -= dt * 0.1f;
}

LIMO_COMPONENT(StarAnimationScript) {
  type.field("speed", &StarAnimationScript::speed)
      .field("delay", &StarAnimationScript::delay)
      .field("timer", &StarAnimationScript::timer)
      .field("canAnimate", &StarAnimationScript::canAnimate)
      .op("StartAnimating", &StarAnimationScript::StartAnimating)
      .op("PlayStarSound", &StarAnimationScript::PlayStarSound);
}

}  // namespace game::level
