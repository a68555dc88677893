#pragma once
// What the command line asked for: the run itself, and the choices the executable makes
// before it starts (window or headless, a level to open).

#include <optional>

#include "platform/headless/HeadlessOptions.h"

namespace app {

/// The executable's configuration, filled by CommandLine.
struct AppConfig {
  /// The run: folders, scene, scenario, trace, seed, length and frame time.
  platform::headless::HeadlessOptions run;
  /// --headless was given (without it the window would open, once it exists).
  bool headless = false;
  /// --level N: open the "Level" scene with this level number (from 1).
  std::optional<int> level;
};

}  // namespace app
