/*
 * Builds one run and plays it through a RunDriver. run() opens the driver, build() makes the
 * trace, settings store, loader and world, and the driver then attaches to them before the set-up
 * hook, the first scene and the frame loop. A code other than kOk skips the stages that follow,
 * but once attach() has been called, close() runs and decides the exit code.
 */
#include "platform/headless/RunSession.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/headless/RunDriver.h"
#include "platform/scene/SceneFiles.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

namespace platform::headless {

namespace {

// Whole frames for a time; the slack absorbs decimal times (0.1 s).
int64_t framesFor(double seconds, double frameTime) {
  // At 1/60 s a frame, 0.1 s gives 6 frames even if the division lands a hair above 6; 0.11 s is
  // 6.6 frames and gives 7.
  return static_cast<int64_t>(std::ceil(seconds / frameTime - 1e-6));
}

}  // namespace

// Frames win over seconds, and `otherwise` counts only when both are unset.
std::optional<int64_t> RunLength::inFrames(double frameTime, std::optional<double> otherwise) const {
  if (frames) return frames;
  if (seconds) return framesFor(*seconds, frameTime);
  if (otherwise) return framesFor(*otherwise, frameTime);
  return std::nullopt;
}

// With both limits set, whichever is met first ends the run, whereas inFrames() looks at the
// frames alone. With neither set this stays false.
bool RunLength::reached(int64_t drawn, double elapsed) const {
  return (frames && drawn >= *frames) || (seconds && elapsed >= *seconds);
}

RunSession::RunSession(const HeadlessOptions& options, bool traceWithoutFile)
    : options_(options), traceWithoutFile_(traceWithoutFile) {}

RunSession::~RunSession() {
  world_.reset();
  // Cleared after the world has gone, since the trace may have been given that world as its clock.
  trace_.setClock(nullptr);
}

int RunSession::run(RunDriver& driver) {
  if (int code = driver.open(); code != RunDriver::kOk) return code;
  // Neither early return calls close(), because the driver has not yet been attached to anything.
  if (int code = build(driver); code != RunDriver::kOk) return code;
  int code = driver.attach(*this);
  if (code == RunDriver::kOk) {
    if (options_.setup) options_.setup(*world_);
    code = openFirstScene(driver);
  }
  if (code == RunDriver::kOk) play(driver);
  return driver.close(code);
}

// Logs the reason before passing it on, so a driver's refused() need not log it again.
int RunSession::refuse(RunDriver& driver, const std::string& why) {
  logError("{}", why);
  driver.refused(why);
  return kRefused;
}

int RunSession::build(RunDriver& driver) {
  if (!options_.traceFile.empty()) {
    try {
      trace_.open(options_.traceFile);
    } catch (const std::exception& e) {
      return refuse(driver, e.what());
    }
  }
  try {
    // A store handed in wins, then the database in the data folder, then one in memory.
    store_ = options_.settings;
    if (!store_ && !options_.dataDir.empty())
      store_ = std::make_shared<settings::SqliteSettings>(options_.dataDir / "settings.db");
    if (!store_) store_ = std::make_shared<settings::MemorySettings>();
  } catch (const std::exception& e) {
    return refuse(driver, fmt::format("stored settings unavailable: {}", e.what()));
  }
  // With a loader handed in files_ stays null, and so does sceneFiles(). With no assets folder
  // either, loader_ is null and openFirstScene() has nothing to load from.
  if (!options_.loader && !options_.assetsDir.empty())
    files_ = std::make_unique<scene::SceneFiles>(options_.assetsDir);
  loader_ = options_.loader ? options_.loader : files_.get();
  makeWorld();
  return RunDriver::kOk;
}

void RunSession::makeWorld() {
  world_ = std::make_unique<World>(WorldOptions{options_.seed});
  World& world = *world_;
  world.setSettings(store_);
  // A long window run traces nothing it does not write: the events would only pile up.
  if (traceWithoutFile_ || !options_.traceFile.empty()) {
    trace_.watchSettings(store_);
    trace_.setClock(&world);
    world.setTraceSink(&trace_);
  }
  world.setSceneLoader(loader_);
  // The folders the command line resolved, for the game's picture and file writers.
  device::Services& services = device::Services::of(world);
  if (!options_.galleryDir.empty()) services.setGalleryDir(options_.galleryDir);
  // The read-only files the game streams (intro pictures, frame sequences) ship with the assets.
  if (!options_.assetsDir.empty()) services.setStreamingAssetsDir(options_.assetsDir / "streaming");
  if (!options_.dataDir.empty()) services.setDataDir(options_.dataDir);
}

int RunSession::openFirstScene(RunDriver& driver) {
  if (!loader_) {
    // No loader is fine as long as no scene was asked for; the run then plays on what the set-up
    // hook built.
    if (options_.scene.empty()) return RunDriver::kOk;
    return refuse(driver, fmt::format("cannot open scene \"{}\": no assets folder", options_.scene));
  }
  std::vector<std::string> names = loader_->sceneNames();
  // An empty name here means that no scene was asked for and the loader lists none.
  std::string first = options_.scene.empty() ? (names.empty() ? "" : names.front()) : options_.scene;
  if (first.empty()) return refuse(driver, "no scene to open: the catalogue lists no scenes");
  if (std::find(names.begin(), names.end(), first) == names.end())
    return refuse(driver, fmt::format("unknown scene \"{}\" (scenes: {})", first, fmt::join(names, ", ")));
  // Marks the end of the trace before loading, so an older error cannot be taken for the reason.
  size_t before = trace_.size();
  if (world_->loadSceneNow(first)) return RunDriver::kOk;
  // The loader has logged why; its last error line is the reason given.
  std::string reason;
  std::vector<TraceEvent> events = trace_.events();
  for (size_t i = before; i < events.size(); ++i)
    if (events[i].type == "log" && events[i].get("level") == "error") reason = events[i].get("text");
  // Goes straight to the driver instead of through refuse(), which would log the loader's line
  // twice.
  driver.refused(reason.empty() ? fmt::format("scene \"{}\" was refused", first) : reason);
  return kRefused;
}

void RunSession::play(RunDriver& driver) {
  while (!driver.shouldQuit()) {
    driver.pollEvents();
    // A driver that stops while polling gets no further frame, so advance() and present() are
    // skipped.
    if (driver.shouldQuit()) break;
    driver.advance();
    driver.present();
  }
}

}  // namespace platform::headless
