#pragma once
// The house slide of a dialog: in to its local centre after 0.2 s over 0.55 s with an
// exponential ease-out, and out the same way to a local y below the screen (-620 or -650).
// The returned handle takes a completion (the caller hides the dialog at the end of a slide out).

#include "platform/tween/TweenEngine.h"

namespace game::presentation {

/// Slides `panel` in to its local centre (0, 0, 0).
platform::tween::TweenHandle slideDialogIn(platform::World& world, platform::SceneObject& panel);
/// Slides `panel` out to local y `hiddenY`.
platform::tween::TweenHandle slideDialogOut(platform::World& world, platform::SceneObject& panel,
                                            float hiddenY);

}  // namespace game::presentation
