#pragma once
// The stored choices of car ("SelectedCar") and control layout ("Controls"), read the one way
// every reader agrees on. A damaged settings file (or one from a build with other layouts) may
// hold any number: a value outside the range falls back to the first car or layout, with a
// warning, so that the level set-up, free mode, the driver input and the pause menu all use
// the same car and the same layout.

#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}
namespace platform::settings {
class Settings;
}

namespace game::state {

/// The on-screen control layouts the game has: 1 the buttons, 2 the steering wheel.
inline constexpr int kControlLayouts = 2;

/// Stored "Controls" (default 1), 1 … kControlLayouts; any other value gives 1 with a warning
/// naming `who`.
int storedControls(platform::settings::Settings& s, std::string_view who);

/// The layout of `layouts` (layout 1 first) that storedControls names; null, with a warning,
/// when the scene has no such entry.
platform::SceneObject* storedLayout(platform::settings::Settings& s,
                                    const std::vector<platform::ObjectRef>& layouts, std::string_view who);

/// The car of `cars` at stored "SelectedCar" (0-based, default 0); the first, with a warning,
/// when the value is not a position in the list; null, with a warning, when the list is empty.
platform::SceneObject* storedCar(platform::settings::Settings& s,
                                 const std::vector<platform::ObjectRef>& cars, std::string_view who);

}  // namespace game::state
