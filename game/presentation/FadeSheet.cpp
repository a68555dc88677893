/*
 * Fades an image by counting down the remaining time: each activation restores the remembered
 * colour and refills the countdown, and update stops working once it reaches 0.
 */
#include "game/presentation/FadeSheet.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game::presentation {

void FadeSheet::awake() {
  if (auto* image = getComponent<platform::ui::Image>())
    shown_ = image->color;
  else
    platform::logWarning("FadeSheet on \"{}\": no image to fade", object().name());
}

void FadeSheet::onEnable() {
  left_ = duration;
  if (auto* image = getComponent<platform::ui::Image>()) image->color = shown_;
}

void FadeSheet::update() {
  if (left_ <= 0) return;
  // Opacity is derived from the remembered colour, not the current one, so rounding does not build
  // up: 0.3 s left of 0.6 gives half the original opacity. The clamp makes it end at exactly 0.
  left_ = std::max(0.0f, left_ - world().time().deltaTime());
  if (auto* image = getComponent<platform::ui::Image>())
    image->color.a = duration > 0 ? shown_.a * left_ / duration : 0;
}

LIMO_COMPONENT(FadeSheet) { type.field("duration", &FadeSheet::duration); }

}  // namespace game::presentation
