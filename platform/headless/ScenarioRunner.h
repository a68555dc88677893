#pragma once
// Drives a world frame by frame at a fixed frame time and plays a scenario on it. Before each
// frame, the steps that are due run in order: `at S` is due once the run time (frames done ×
// frame time, unscaled) reaches S, `frame N` once N frames are done; steps due together run in
// file order. A failed check or step is reported (log error line naming file, line, what was
// expected and what was found) and the run goes on, so one run reports every failure. Checks
// that never ran (the run ended first) are failures too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Scenario.h"
#include "platform/headless/StepActions.h"
#include "platform/headless/StepChecks.h"

namespace platform {
class World;
}

namespace platform::headless {

class TraceWriter;

/// How a run went.
struct RunResult {
  /// Frames run.
  int64_t frames = 0;
  /// Checks evaluated, and how many of them failed.
  int checks = 0;
  int failedChecks = 0;
  /// Action steps that could not be done, and checks that never ran.
  int failedSteps = 0;
  int unrunChecks = 0;
  /// The scenario stopped the run with `end` or `quit` (and which).
  bool ended = false;
  bool quit = false;
  /// True when nothing failed.
  bool ok() const { return failedChecks == 0 && failedSteps == 0 && unrunChecks == 0; }
};

/// Plays scenarios on one world.
class ScenarioRunner {
 public:
  /// Runs `world`; `trace` serves the log and event checks (it should be the world's sink).
  ScenarioRunner(World& world, TraceWriter& trace);

  /// Frame time in real seconds (default 1/60); must be positive.
  void setFrameTime(double seconds);
  double frameTime() const { return frameTime_; }
  /// Folder the `shot` steps write their pictures to (empty: checked, not kept).
  void setShotsDir(std::filesystem::path dir) { checks_.setShotsDir(std::move(dir)); }

  /// Checks what the parser cannot: key names, component types and their fields. Throws
  /// ScenarioError at the first fault.
  void validate(const Scenario& scenario) const;

  /// Frame before which a step is due.
  int64_t dueFrame(const ScenarioStep& step) const;
  /// Frames a scenario runs when no length is given: up to its last step.
  int64_t naturalLength(const Scenario& scenario) const;

  /// Plays `scenario` for `frames` frames (or its natural length); stops early at `end`/`quit`.
  RunResult run(const Scenario& scenario, std::optional<int64_t> frames = std::nullopt);

  /// Every failure message of the last run, in order.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void report(const Scenario& scenario, const ScenarioStep& step, const std::string& text);

  World& world_;
  StepActions actions_;
  StepChecks checks_;
  double frameTime_ = 1.0 / 60.0;
  std::vector<std::string> failures_;
};

}  // namespace platform::headless
