/*
 * Adds up game time each frame and shows its share of `duration` as the image's fill.
 */
#include "game/presentation/LoadingBar.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace game::presentation {

void LoadingBar::start() {
  elapsed_ = 0;
  if (platform::ui::Image* image = fill.get()) image->fillAmount = 0;
}

void LoadingBar::update() {
  elapsed_ += world().time().deltaTime();
  // With a duration of 4, 1 s gives 0.25. The fill stays at 1 once the time is over, and a
  // duration of 0 or less shows a full bar without dividing.
  if (platform::ui::Image* image = fill.get())
    image->fillAmount = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
}

LIMO_COMPONENT(LoadingBar) { type.field("fill", &LoadingBar::fill).field("duration", &LoadingBar::duration); }

}  // namespace game::presentation
