// limo: reads the command line, chooses the backends and runs the game.

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "app/FrameRecorder.h"
#include "app/Gallery.h"
#include "app/LevelLaunch.h"
#include "platform/app/WindowApp.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the run takes along besides the game: the level it opens, the recording of its frames.
struct Extras {
  std::unique_ptr<app::LevelLaunch> launch;
  std::unique_ptr<app::FrameRecorder> recorder;
};

// Adds `more` to the run's set-up, after what is there.
void alsoSetUp(platform::headless::HeadlessOptions& run, std::function<void(platform::World&)> more) {
  auto previous = run.setup;
  run.setup = [previous, more = std::move(more)](platform::World& world) {
    if (previous) previous(world);
    more(world);
  };
}

int gallery(const app::AppConfig& config, const char* argv0) {
  app::GalleryOptions gallery;
  gallery.outDir = config.galleryShots;
  gallery.assetsDir = config.run.assetsDir;
  gallery.seed = config.run.seed;
  std::error_code ec;
  gallery.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) gallery.executable = std::filesystem::absolute(argv0);
  return app::runGallery(gallery);
}

// --level N: -1 to go on, else the exit code.
int prepareLevel(app::AppConfig& config, Extras& extras) {
  std::string why;
  std::optional<int> levels = app::levelsInScene(config.run.assetsDir, why);
  if (!levels) {
    fmt::print(stderr, "limo: cannot open level {}: {}\n", *config.level, why);
    return app::CommandLine::kBadOptions;
  }
  if (*config.level > *levels) {
    fmt::print(stderr, "limo: there is no level {}: the game has levels 1 to {}\n", *config.level, *levels);
    return app::CommandLine::kBadOptions;
  }
  // Through the loading screen, as level selection does (or, with --scene, straight there).
  extras.launch = std::make_unique<app::LevelLaunch>(*config.level, config.autoplay);
  if (config.run.scene.empty()) config.run.scene = "LoadingScene";
  alsoSetUp(config.run, [launch = extras.launch.get()](platform::World& world) { launch->setUp(world); });
  // A level takes minutes, not the ten seconds of a plain headless run.
  if (config.autoplay && !config.run.frames && !config.run.seconds) config.run.seconds = 900;
  return -1;
}

// --record-frames: -1 to go on, else the exit code. The recording goes on through every scene
// of the run and ends with it.
int prepareRecording(app::AppConfig& config, Extras& extras) {
  std::string why;
  extras.recorder = app::FrameRecorder::start(config.run.dataDir, why);
  if (!extras.recorder) {
    fmt::print(stderr, "limo: --record-frames: {}\n", why);
    return app::CommandLine::kBadOptions;
  }
  alsoSetUp(config.run,
            [recorder = extras.recorder.get()](platform::World& world) { recorder->setUp(world); });
  return -1;
}

// The end of a run: what the recording left, then the autopilot's result. The run's own failure
// wins; otherwise the level decides: completed 0, anything else 1.
int finished(int code, const app::AppConfig& config, const Extras& extras) {
  if (extras.recorder) fmt::print("{}\n", extras.recorder->finish());
  if (!extras.launch || !config.autoplay) return code;
  const game::autoplay::AutoplayResult& result = extras.launch->result();
  fmt::print("autoplay: {}\n", result.summary());
  if (code != 0) return code;
  return result.outcome == game::autoplay::AutoplayResult::Outcome::Completed ? 0 : 1;
}

int playInWindow(app::AppConfig& config, const Extras& extras, Clock::time_point started) {
  platform::app::WindowAppOptions window;
  window.run = std::move(config.run);
  window.settingsFile = config.windowSettingsFile;
  window.fileSettings = platform::app::WindowSettings::load(window.settingsFile, window.settingsProblems);
  window.overrides = config.window;
  window.started = started;
  window.sound = config.sound;
  return finished(platform::app::WindowApp(std::move(window)).run(), config, extras);
}

int playHeadless(app::AppConfig& config, const Extras& extras) {
  using Drawing = platform::headless::HeadlessOptions::Drawing;
  platform::headless::HeadlessOptions& run = config.run;
  run.drawing = config.renderOnCapture ? Drawing::OnCapture
                : config.render        ? Drawing::EveryFrame
                                       : Drawing::None;
  run.window = config.window;
  run.windowSettingsFile = config.windowSettingsFile;
  platform::headless::HeadlessApp app(std::move(run));
  return finished(app.run(), config, extras);
}

}  // namespace

int main(int argc, char** argv) {
  Clock::time_point started = Clock::now();
  app::AppConfig config;
  if (int code = app::CommandLine::parse(argc, argv, config); code >= 0) return code;
  if (!config.galleryShots.empty()) return gallery(config, argv[0]);
  Extras extras;
  if (config.level)
    if (int code = prepareLevel(config, extras); code >= 0) return code;
  if (config.recordFrames)
    if (int code = prepareRecording(config, extras); code >= 0) return code;
  return config.headless ? playHeadless(config, extras) : playInWindow(config, extras, started);
}
