#pragma once
// The game run without a window: a RunSession (the stored settings, the scene-file loader and
// the trace installed, the first scene opened) driven by the FixedStepDriver (frames at a fixed
// frame time while a scenario plays). The executable's headless mode and the in-process tests
// both run this. Exit codes of run(): 0 the run ended as expected, 1 a check or step failed,
// 2 the setup was refused (a scenario, scene, settings store or trace file that cannot be used).

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/FixedStepDriver.h"
#include "platform/headless/HeadlessOptions.h"
#include "platform/headless/RunSession.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/headless/TraceWriter.h"

namespace platform {
class World;
}

namespace platform::headless {

/// One headless run of the game.
class HeadlessApp {
 public:
  /// Exit code of a run that ended as expected.
  static constexpr int kOk = RunDriver::kOk;
  /// Exit code of a run in which a check or a step failed.
  static constexpr int kFailed = FixedStepDriver::kFailed;
  /// Exit code when the run could not be set up.
  static constexpr int kRefused = RunSession::kRefused;

  explicit HeadlessApp(HeadlessOptions options);
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  /// Sets up, runs and returns the exit code (kOk, kFailed or kRefused). Call once.
  int run();

  /// The world of the run (null before run() and when setup failed early); it stays until
  /// this object goes, so tests can look at it after the run.
  World* world() { return session_.world(); }
  /// The run's trace (events and log lines since this object was made).
  const TraceWriter& trace() const { return session_.trace(); }
  /// Failure messages of the run (checks, steps, or why it was refused).
  const std::vector<std::string>& failures() const { return driver_.failures(); }
  /// What the run did; empty when it was refused.
  const std::optional<RunResult>& result() const { return driver_.result(); }
  const HeadlessOptions& options() const { return options_; }

 private:
  HeadlessOptions options_;
  // The session goes after the driver: the driver's off-screen renderer draws its world.
  RunSession session_;
  FixedStepDriver driver_;
  bool ran_ = false;
};

}  // namespace platform::headless
