#pragma once
// How a run is set up: where assets, stored settings and pictures live, which scene opens, the
// scenario, the trace, the seed, the run's length and frame time, and what a headless run shows
// of the screen. The executable fills it from its command line; tests fill it directly and may
// hand in their own loader, settings store and world setup. The window's run uses the folders,
// scene, trace, seed, length, loader, store and setup (RunSession), and nothing of the rest.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/WindowSettings.h"

namespace platform {
class SceneLoader;
class World;
namespace settings {
class Settings;
}
}  // namespace platform

namespace platform::headless {

/// Settings of one headless run.
struct HeadlessOptions {
  /// Assets folder read by the scene-file loader (catalogue.json, scenes/, templates/).
  std::filesystem::path assetsDir;
  /// Scenario file to play; empty: none (unless `scenarioText` is set).
  std::filesystem::path scenarioFile;
  /// Scenario given as text (tests), shown as `scenarioName`; used when `scenarioFile` is empty.
  std::string scenarioText;
  std::string scenarioName = "scenario";
  /// JSON-lines trace file; empty: the trace is kept in memory only.
  std::filesystem::path traceFile;
  /// Seed of the world's random generator.
  uint64_t seed = 1;
  /// Folder of the stored settings (<dataDir>/settings.db); empty: settings in memory only.
  std::filesystem::path dataDir;
  /// Folder where pictures are saved (resolved, kept for the device services).
  std::filesystem::path galleryDir;
  /// Folder where the scenario's `shot` steps write their PNGs; empty: shots are only checked.
  std::filesystem::path shotsDir;
  /// Run length in frames or in seconds of run time; neither: up to the scenario's last step,
  /// or 10 s without a scenario.
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  /// Real seconds per frame (positive).
  double frameTime = 1.0 / 60.0;
  /// Scene opened first; empty: the first scene of the build order.
  std::string scene;

  /// Which frames are drawn off-screen (EGL), so that screen captures read real pixels: none,
  /// every frame, or only those a capture (a scenario's shot, a snapshot) asks for.
  enum class Drawing { None, EveryFrame, OnCapture };
  Drawing drawing = Drawing::None;
  /// The window options of the command line: their width, height and interface scale are the
  /// screen's, and the display options start from the window settings file with all of them
  /// applied. Without a window only these set the screen, so that a run does not depend on the
  /// desktop's own file.
  app::WindowOverrides window;
  /// The window settings file the display options read and write (empty: none).
  std::filesystem::path windowSettingsFile;

  /// A loader to use instead of the scene files under `assetsDir` (not owned). A run with
  /// neither a loader nor `assetsDir` loads no scene and plays on what `setup` built.
  SceneLoader* loader = nullptr;
  /// A settings store to use instead of the one under `dataDir`.
  std::shared_ptr<settings::Settings> settings;
  /// Called once the world has its loader, settings and trace, before the first scene loads.
  std::function<void(World&)> setup;
};

}  // namespace platform::headless
