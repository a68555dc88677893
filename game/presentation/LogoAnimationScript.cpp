/*
 * Runs the title logo as an endless chain in which each step starts the next one. MoveIn leads to
 * SelectAnim, which goes on to Blink, Fill or MoveOut; the first two return to SelectAnim when
 * their counters run out, and MoveOut returns through MoveIn. The counters are fields because each
 * blink or fill step is a new sequence with no memory of the last. Tweens name their follow-up as
 * text, so those names must match the operations registered at the end. If the logo or its image
 * is gone, the step returns and the chain stops there.
 */
#include "game/presentation/LogoAnimationScript.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace game::presentation {

namespace {
constexpr float kSlide = 457;  // local x the logo slides from and to
constexpr float kSlideSeconds = 3;
constexpr float kStill = 2;  // stillness before each effect
constexpr float kBlinkSeconds = 0.3f;
constexpr float kFillStep = 0.1f;
constexpr float kFillPause = 0.075f;
constexpr int kRefills = 3;
}  // namespace

void LogoAnimationScript::start() { MoveIn(0); }

void LogoAnimationScript::MoveIn(float delay) {
  platform::SceneObject* logo = text.get();
  if (!logo) return;
  logo->transform().setLocalPosition({kSlide, 0, 0});
  world().tweens().move(*logo, {0, 0, 0}, kSlideSeconds).delay(delay).onComplete(object(), "SelectAnim");
}

void LogoAnimationScript::SelectAnim() {
  // The upper bound is exclusive: the draw gives 1, 2 or 3, and 3 takes the default branch.
  switch (world().random().rangeInt(1, 4)) {
    case 1:
      startSequence(Blink(kStill));
      break;
    case 2:
      startSequence(Fill(kStill, true));
      break;
    default:
      MoveOut();
      break;
  }
}

void LogoAnimationScript::MoveOut() {
  platform::SceneObject* logo = text.get();
  if (!logo) return;
  // The 1.0 is passed to MoveIn as its delay: the logo jumps to the right at once and waits there
  // for 1 s.
  world()
      .tweens()
      .moveLocalX(*logo, -kSlide, kSlideSeconds)
      .delay(kStill)
      .onComplete(object(), "MoveIn", platform::Value(1.0f));
}

platform::Sequence LogoAnimationScript::Blink(float delay) {
  co_await platform::waitSeconds(delay);
  platform::SceneObject* logo = text.get();
  if (!logo) co_return;
  logo->setActive(false);
  co_await platform::waitSeconds(kBlinkSeconds);
  // The logo is looked up again because it may have gone during the wait.
  if ((logo = text.get())) logo->setActive(true);
  blinkCount += 1;
  if (blinkCount > 2) {
    blinkCount = 0;
    SelectAnim();
  } else {
    startSequence(Blink(kBlinkSeconds));
  }
}

platform::Sequence LogoAnimationScript::Fill(float delay, bool setZero) {
  co_await platform::waitSeconds(delay);
  platform::SceneObject* logo = text.get();
  platform::ui::Image* image = logo ? logo->getComponent<platform::ui::Image>() : nullptr;
  if (!image) co_return;
  if (setZero) {
    image->setFillAmount(0);
    co_await platform::waitSeconds(0.5);
    if (!(image = text ? text->getComponent<platform::ui::Image>() : nullptr)) co_return;
  }
  // Whole tenths, so that ten steps fill the picture whatever the float sums come to.
  image->setFillAmount(std::round((image->fillAmount + kFillStep) * 10) / 10);
  // From 0 the steps show 0.1, 0.2 and so on; the tenth reaches 1 and ends the sweep.
  if (image->fillAmount < 1) {
    startSequence(Fill(kFillPause, false));
  } else if (fillCount < kRefills) {
    // The first sweep finds `fillCount` at 0 and the refills raise it to 3, so the fourth full
    // picture ends the effect.
    image->setFillAmount(0);
    image->fillMethod = platform::ui::FillMethod::Vertical;
    image->fillOrigin = image->fillOrigin == 0 ? 1 : 0;
    startSequence(Fill(kFillPause, false));
    fillCount += 1;
  } else {
    fillCount = 0;
    SelectAnim();
  }
}

LIMO_COMPONENT(LogoAnimationScript) {
  type.field("text", &LogoAnimationScript::text)
      .field("blinkCount", &LogoAnimationScript::blinkCount)
      .field("fillCount", &LogoAnimationScript::fillCount)
      .op("MoveIn", &LogoAnimationScript::MoveIn)
      .op("SelectAnim", &LogoAnimationScript::SelectAnim)
      .op("MoveOut", &LogoAnimationScript::MoveOut);
}

}  // namespace game::presentation
