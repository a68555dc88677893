/*
 * Plays a scenario at a fixed frame time as the driver of a RunSession. open() checks the options
 * and parses the scenario, attach() builds the runner on the session's world and trace, and
 * pollEvents() and advance() then step the run until one of them sets running_ to false. close()
 * turns the runner's result into the exit code and drops the off-screen renderer while the world
 * still exists.
 */
#include "platform/headless/FixedStepDriver.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/ads/WindowPresenter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/headless/RunSession.h"
#include "platform/headless/ScenarioError.h"
#include "platform/headless/ScenarioParser.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"

namespace platform::headless {

namespace {
constexpr double kDefaultSeconds = 10.0;
}

FixedStepDriver::FixedStepDriver(const HeadlessOptions& options) : options_(options) {}

FixedStepDriver::~FixedStepDriver() = default;

int FixedStepDriver::refuse(const std::string& why) {
  failures_.push_back(why);
  logError("{}", why);
  return RunSession::kRefused;
}

int FixedStepDriver::open() {
  // Negating the comparison also rejects NaN, which compares false with everything; isfinite()
  // catches infinity.
  if (!(options_.frameTime > 0) || !std::isfinite(options_.frameTime))
    return refuse(fmt::format("the frame time must be positive, not {}", options_.frameTime));
  try {
    // A scenario file wins over scenario text. With neither, scenario_ stays empty and
    // haveScenario_ false, which gives the run its default length in attach().
    if (!options_.scenarioFile.empty()) {
      scenario_ = ScenarioParser::load(options_.scenarioFile);
      haveScenario_ = true;
    } else if (!options_.scenarioText.empty()) {
      scenario_ = ScenarioParser::parse(options_.scenarioText, options_.scenarioName);
      haveScenario_ = true;
    }
  } catch (const ScenarioError& e) {
    return refuse(e.what());
  }
  return kOk;
}

int FixedStepDriver::attach(RunSession& session) {
  world_ = session.world();
  runner_ = std::make_unique<ScenarioRunner>(*world_, session.trace());
  runner_->setFrameTime(options_.frameTime);
  runner_->setShotsDir(options_.shotsDir);
  try {
    // Comes before the screen, the set-up hook and the first scene, so an unusable scenario ends
    // the run before any of them.
    runner_->validate(scenario_);
  } catch (const ScenarioError& e) {
    return refuse(e.what());
  }
  setUpScreen(*world_);
  if (options_.drawing != HeadlessOptions::Drawing::None) startDrawing(*world_);
  // Without a scenario and a length, a run is as long as a look at the first scene takes.
  std::optional<double> otherwise = haveScenario_ ? std::nullopt : std::optional(kDefaultSeconds);
  // With no length given, a run without a scenario gets 10 s, which is 600 frames at 1/60 s; one
  // with a scenario gets no frame limit.
  runner_->begin(scenario_, session.length().inFrames(options_.frameTime, otherwise));
  return kOk;
}

void FixedStepDriver::setUpScreen(World& world) {
  const app::WindowOverrides& size = options_.window;
  // Height is read whenever width is set, so the two must be given together.
  if (size.width) world.input().setScreenSize(*size.width, *size.height);
  if (size.uiScale) ui::Canvas::setUserScale(*size.uiScale);
  std::vector<std::string> problems;
  app::WindowSettings start = app::WindowSettings::load(options_.windowSettingsFile, problems);
  for (const std::string& p : problems) logWarning("{}", p);
  // Applied over the loaded settings, so values from the options win over those in the file.
  size.applyTo(start);
  auto& services = device::Services::of(world);
  services.setDisplayOptions(
      std::make_unique<device::MemoryDisplayOptions>(services.display(), start, options_.windowSettingsFile));
}

void FixedStepDriver::startDrawing(World& world) {
  std::string why;
  render::RendererOptions drawing;
  drawing.drawOnlyForCaptures = options_.drawing == HeadlessOptions::Drawing::OnCapture;
  drawing.assetsDir = options_.assetsDir;
  offscreen_ = render::OffscreenRenderer::start(world, why, drawing);
  // Failing to draw does not refuse the run: offscreen_ stays null and the scenario still plays.
  if (!offscreen_)
    logWarning("--render: off-screen drawing cannot start ({}); screen captures will be refused", why);
  else
    ads::WindowPresenter::installDrawnBanners(world);  // captures show the banners too
}

// Overwrites running_, yet cannot undo a stop made by advance(): the session asks shouldQuit()
// before it polls again.
void FixedStepDriver::pollEvents() { running_ = runner_->dueSteps(); }

void FixedStepDriver::advance() {
  if (!runner_->frame()) running_ = false;
}

int FixedStepDriver::close(int code) {
  // A run that was refused keeps its code, and result_ stays empty because report() is skipped.
  if (code == kOk) code = report();
  offscreen_.reset();  // before the world goes
  return code;
}

int FixedStepDriver::report() {
  RunResult r = runner_->finish();
  result_ = r;
  failures_ = runner_->failures();
  double seconds = static_cast<double>(r.frames) * options_.frameTime;
  if (r.ok()) {
    logInfo("run ended at {:.3f} s (frame {}) in scene \"{}\": {} checks passed", seconds, r.frames,
            world_->currentScene(), r.checks);
    return kOk;
  }
  logError("run failed at {:.3f} s (frame {}): {} of {} checks failed, {} steps failed, {} checks never ran",
           seconds, r.frames, r.failedChecks, r.checks, r.failedSteps, r.unrunChecks);
  return kFailed;
}

}  // namespace platform::headless
