// limo: reads the command line, chooses the backends and runs the game.

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameRecorder.h"
#include "app/Gallery.h"
#include "app/LevelLaunch.h"
#include "game/state/Constansts.h"
#include "platform/ads/WindowPresenter.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"

namespace {
// The run's own failure wins; otherwise the level decides: completed 0, anything else 1.
int autoplayStatus(int runCode, const game::autoplay::AutoplayResult& result) {
  fmt::print("autoplay: {}\n", result.summary());
  if (runCode != 0) return runCode;
  return result.outcome == game::autoplay::AutoplayResult::Outcome::Completed ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  auto started = std::chrono::steady_clock::now();
  app::AppConfig config;
  if (int code = app::CommandLine::parse(argc, argv, config); code >= 0) return code;
  if (!config.galleryShots.empty()) {
    app::GalleryOptions gallery;
    gallery.outDir = config.galleryShots;
    gallery.assetsDir = config.run.assetsDir;
    gallery.seed = config.run.seed;
    std::error_code ec;
    gallery.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) gallery.executable = std::filesystem::absolute(argv[0]);
    return app::runGallery(gallery);
  }
  std::unique_ptr<app::LevelLaunch> launch;
  if (config.level) {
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
    launch = std::make_unique<app::LevelLaunch>(*config.level, config.autoplay);
    if (config.run.scene.empty()) config.run.scene = "LoadingScene";
    auto previous = config.run.setup;
    config.run.setup = [&launch, previous](platform::World& world) {
      if (previous) previous(world);
      launch->setUp(world);
    };
    // A level takes minutes, not the ten seconds of a plain headless run.
    if (config.autoplay && !config.run.frames && !config.run.seconds) config.run.seconds = 900;
  }

  // The recording goes on through every scene of the run and ends with it.
  std::unique_ptr<app::FrameRecorder> recorder;
  if (config.recordFrames) {
    std::string why;
    recorder = app::FrameRecorder::start(config.run.dataDir, why);
    if (!recorder) {
      fmt::print(stderr, "limo: --record-frames: {}\n", why);
      return app::CommandLine::kBadOptions;
    }
    auto previous = config.run.setup;
    config.run.setup = [&recorder, previous](platform::World& world) {
      if (previous) previous(world);
      recorder->setUp(world);
    };
  }
  auto finished = [&recorder](int code) {
    if (recorder) fmt::print("{}\n", recorder->finish());
    return code;
  };

  if (!config.headless) {
    platform::app::WindowAppOptions window;
    window.run = std::move(config.run);
    window.settingsFile = config.windowSettingsFile;
    window.fileSettings = platform::app::WindowSettings::load(window.settingsFile, window.settingsProblems);
    window.overrides = config.window;
    window.started = started;
    window.sound = config.sound;
    int code = finished(platform::app::WindowApp(std::move(window)).run());
    return launch && config.autoplay ? autoplayStatus(code, launch->result()) : code;
  }

  // The screen size asked for (1280 x 720 by default); with --render, frames drawn off-screen.
  std::unique_ptr<platform::render::OffscreenRenderer> offscreen;
  // The display options read and write the window's settings file, but without a window only the
  // command line sets the screen size and interface scale, so that a run does not depend on the
  // desktop's own file.
  auto previous = config.run.setup;
  config.run.setup = [&offscreen, previous, size = config.window, settingsFile = config.windowSettingsFile,
                      render = config.render || config.renderOnCapture, onCapture = config.renderOnCapture,
                      assets = config.run.assetsDir](platform::World& world) {
    if (size.width) world.input().setScreenSize(*size.width, *size.height);
    if (size.uiScale) platform::ui::Canvas::setUserScale(*size.uiScale);
    {
      std::vector<std::string> problems;
      platform::app::WindowSettings start = platform::app::WindowSettings::load(settingsFile, problems);
      for (const std::string& p : problems) platform::logWarning("{}", p);
      size.applyTo(start);
      auto& services = platform::device::Services::of(world);
      services.setDisplayOptions(
          std::make_unique<platform::device::MemoryDisplayOptions>(services.display(), start, settingsFile));
    }
    if (render) {
      std::string why;
      platform::render::RendererOptions options;
      options.drawOnlyForCaptures = onCapture;
      options.assetsDir = assets;
      offscreen = platform::render::OffscreenRenderer::start(world, why, options);
      if (!offscreen)
        platform::logWarning(
            "--render: off-screen drawing cannot start ({}); screen captures will be refused", why);
      else
        platform::ads::WindowPresenter::installDrawnBanners(world);  // captures show the banners too
    }
    if (previous) previous(world);
  };
  platform::headless::HeadlessApp app(std::move(config.run));
  int code = finished(app.run());
  offscreen.reset();  // before the world goes with the app
  return launch && config.autoplay ? autoplayStatus(code, launch->result()) : code;
}
