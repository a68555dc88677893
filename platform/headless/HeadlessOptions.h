#pragma once
// How a headless run is set up: where assets, stored settings and pictures live, which scene
// opens, the scenario, the trace, the seed and the run's length and frame time. The executable
// fills it from its command line; tests fill it directly and may hand in their own loader,
// settings store and world setup.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

  /// A loader to use instead of the scene files under `assetsDir` (not owned). A run with
  /// neither a loader nor `assetsDir` loads no scene and plays on what `setup` built.
  SceneLoader* loader = nullptr;
  /// A settings store to use instead of the one under `dataDir`.
  std::shared_ptr<settings::Settings> settings;
  /// Called once the world has its loader, settings and trace, before the first scene loads.
  std::function<void(World&)> setup;
};

}  // namespace platform::headless
