#pragma once
// The game run without a window: a world with the stored settings, the scene-file loader and
// the trace installed, the first scene opened, then frames at a fixed frame time while a
// scenario plays. The executable's headless mode and the in-process tests both run this.
// Exit codes of run(): 0 the run ended as expected, 1 a check or step failed, 2 the setup was
// refused (a scenario, scene, settings store or trace file that cannot be used).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessOptions.h"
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
  static constexpr int kOk = 0;
  /// Exit code of a run in which a check or a step failed.
  static constexpr int kFailed = 1;
  /// Exit code when the run could not be set up.
  static constexpr int kRefused = 2;

  explicit HeadlessApp(HeadlessOptions options);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  /// Sets up, runs and returns the exit code (kOk, kFailed or kRefused). Call once.
  int run();

  /// The world of the run (null before run() and when setup failed early); it stays until
  /// this object goes, so tests can look at it after the run.
  World* world() { return world_.get(); }
  /// The run's trace (events and log lines since this object was made).
  const TraceWriter& trace() const { return trace_; }
  /// Failure messages of the run (checks, steps, or why it was refused).
  const std::vector<std::string>& failures() const { return failures_; }
  /// What the run did; empty when it was refused.
  const std::optional<RunResult>& result() const { return result_; }
  const HeadlessOptions& options() const { return options_; }

 private:
  int refuse(const std::string& why);

  HeadlessOptions options_;
  // The trace outlives the world: components still log and trace while it is torn down.
  TraceWriter trace_;
  std::unique_ptr<SceneLoader> ownLoader_;
  std::shared_ptr<settings::Settings> settings_;
  std::unique_ptr<World> world_;
  std::vector<std::string> failures_;
  std::optional<RunResult> result_;
};

}  // namespace platform::headless
