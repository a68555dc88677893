/*
 * Runs the game once without a window. run() checks the options, opens the trace and the settings
 * store, builds the world, validates the scenario, calls the set-up hook, loads the first scene
 * and lets a ScenarioRunner play the frames. A stage that cannot go on returns kRefused with its
 * reason in failures_, and result_ is filled only once the runner has played. World and trace are
 * members, so a caller can still inspect them after run() returns.
 */
#include "platform/headless/HeadlessApp.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/headless/ScenarioParser.h"
#include "platform/scene/SceneFiles.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

namespace platform::headless {

namespace {
constexpr double kDefaultSeconds = 10.0;
}

HeadlessApp::HeadlessApp(HeadlessOptions options) : options_(std::move(options)) {}

HeadlessApp::~HeadlessApp() {
  // The trace has the world as its clock, and components still log during teardown. The clock is
  // therefore cleared only after the world has gone, which leaves trace_ without a dangling
  // pointer.
  world_.reset();
  trace_.setClock(nullptr);
}

int HeadlessApp::refuse(const std::string& why) {
  failures_.push_back(why);
  logError("{}", why);
  return kRefused;
}

int HeadlessApp::run() {
  // world_ marks an earlier run. It is made only after the scenario, trace and settings have been
  // accepted, so a call refused before that point does not count as one.
  if (world_) return refuse("a headless app runs once");
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!(options_.frameTime > 0) || !std::isfinite(options_.frameTime))
    return refuse(fmt::format("the frame time must be positive, not {}", options_.frameTime));

  Scenario scenario;
  bool haveScenario = false;
  try {
    if (!options_.scenarioFile.empty()) {
      scenario = ScenarioParser::load(options_.scenarioFile);
      haveScenario = true;
    } else if (!options_.scenarioText.empty()) {
      scenario = ScenarioParser::parse(options_.scenarioText, options_.scenarioName);
      haveScenario = true;
    }
  } catch (const ScenarioError& e) {
    return refuse(e.what());
  }

  if (!options_.traceFile.empty()) {
    try {
      trace_.open(options_.traceFile);
    } catch (const std::exception& e) {
      return refuse(e.what());
    }
  }

  try {
    // The first store available is used: the one handed in, then the database in the data folder,
    // then one in memory that starts afresh with each run.
    settings_ = options_.settings;
    if (!settings_ && !options_.dataDir.empty())
      settings_ = std::make_shared<settings::SqliteSettings>(options_.dataDir / "settings.db");
    if (!settings_) settings_ = std::make_shared<settings::MemorySettings>();
  } catch (const std::exception& e) {
    return refuse(fmt::format("stored settings unavailable: {}", e.what()));
  }

  world_ = std::make_unique<World>(WorldOptions{options_.seed});
  World& world = *world_;
  world.setSettings(settings_);
  // The folders the command line resolved, for the game's picture and file writers.
  device::Services& services = device::Services::of(world);
  if (!options_.galleryDir.empty()) services.setGalleryDir(options_.galleryDir);
  // The read-only files the game streams (intro pictures, frame sequences) ship with the assets.
  if (!options_.assetsDir.empty()) services.setStreamingAssetsDir(options_.assetsDir / "streaming");
  if (!options_.dataDir.empty()) services.setDataDir(options_.dataDir);
  trace_.watchSettings(settings_);
  trace_.setClock(&world);
  world.setTraceSink(&trace_);
  // A loader handed in wins and is not owned. Otherwise ownLoader_ holds the scene files, declared
  // before world_ so that it outlives the world using it. With neither, loader stays null.
  SceneLoader* loader = options_.loader;
  if (!loader && !options_.assetsDir.empty()) {
    ownLoader_ = std::make_unique<scene::SceneFiles>(options_.assetsDir);
    loader = ownLoader_.get();
  }
  world.setSceneLoader(loader);

  ScenarioRunner runner(world, trace_);
  runner.setFrameTime(options_.frameTime);
  runner.setShotsDir(options_.shotsDir);
  try {
    // Done before the set-up hook and the first scene, so a scenario that cannot be played costs
    // no loading.
    runner.validate(scenario);
  } catch (const ScenarioError& e) {
    return refuse(e.what());
  }

  if (options_.setup) options_.setup(world);

  if (loader) {
    std::vector<std::string> names = loader->sceneNames();
    std::string first = options_.scene.empty() ? (names.empty() ? "" : names.front()) : options_.scene;
    if (first.empty()) return refuse("no scene to open: the catalogue lists no scenes");
    if (std::find(names.begin(), names.end(), first) == names.end())
      return refuse(fmt::format("unknown scene \"{}\" (scenes: {})", first, fmt::join(names, ", ")));
    // Marks the end of the trace, so that only lines logged during this load are searched for the
    // reason.
    size_t before = trace_.size();
    if (!world.loadSceneNow(first)) {
      std::string reason;
      std::vector<TraceEvent> events = trace_.events();
      // Runs to the end without a break, so the last of several error lines is the one kept.
      for (size_t i = before; i < events.size(); ++i)
        if (events[i].type == "log" && events[i].get("level") == "error") reason = events[i].get("text");
      // Stored directly because refuse() would log the reason a second time.
      failures_.push_back(reason.empty() ? fmt::format("scene \"{}\" was refused", first) : reason);
      return kRefused;
    }
  } else if (!options_.scene.empty()) {
    return refuse(fmt::format("cannot open scene \"{}\": no assets folder", options_.scene));
  }

  // A length in frames wins over one in seconds.
  std::optional<int64_t> length = options_.frames;
  // Seconds are rounded up to whole frames, less a tiny slack for division error: at 1/60 s, 0.1 s
  // stays 6 frames, while 0.11 s is 6.6 and becomes 7.
  if (!length && options_.seconds)
    length = static_cast<int64_t>(std::ceil(*options_.seconds / options_.frameTime - 1e-6));
  // 10 s at 1/60 s makes 600 frames. With a scenario the length stays empty, leaving the end to
  // the runner.
  if (!length && !haveScenario)
    length = static_cast<int64_t>(std::ceil(kDefaultSeconds / options_.frameTime - 1e-6));

  RunResult r = runner.run(scenario, length);
  result_ = r;
  failures_ = runner.failures();
  double seconds = static_cast<double>(r.frames) * options_.frameTime;
  if (r.ok()) {
    logInfo("run ended at {:.3f} s (frame {}) in scene \"{}\": {} checks passed", seconds, r.frames,
            world.currentScene(), r.checks);
    return kOk;
  }
  logError("run failed at {:.3f} s (frame {}): {} of {} checks failed, {} steps failed, {} checks never ran",
           seconds, r.frames, r.failedChecks, r.checks, r.failedSteps, r.unrunChecks);
  return kFailed;
}

}  // namespace platform::headless
