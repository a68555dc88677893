#pragma once
// The headless run's driver (RunDriver.h): frames at the fixed frame time while a scenario
// plays (its steps are the run's events), the screen the command line asks for, display
// options kept in memory and in the window settings file, and, when asked, frames drawn
// off-screen. A run without a scenario lasts 10 s unless its length is given.
// Exit codes: kOk, kFailed when a check or step failed, RunSession::kRefused when the frame
// time or the scenario cannot be used.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessOptions.h"
#include "platform/headless/RunDriver.h"
#include "platform/headless/Scenario.h"
#include "platform/headless/ScenarioRunner.h"

namespace platform::render {
class OffscreenRenderer;
}

namespace platform::headless {

class FixedStepDriver final : public RunDriver {
 public:
  /// Exit code of a run in which a check or a step failed.
  static constexpr int kFailed = 1;

  /// Drives a run of `options` (kept by reference: they must outlive the driver).
  explicit FixedStepDriver(const HeadlessOptions& options);
  ~FixedStepDriver() override;

  /// Checks the frame time and reads the scenario.
  int open() override;
  void refused(const std::string& why) override { failures_.push_back(why); }
  /// The scenario's runner and its checks, the screen and display options, off-screen drawing.
  int attach(RunSession& session) override;
  /// The scenario's steps due before the next frame.
  void pollEvents() override;
  void advance() override;
  void present() override {}
  bool shouldQuit() const override { return !running_; }
  /// Reports the checks that never ran and how the run went, and stops drawing.
  int close(int code) override;

  /// Failure messages of the run (checks, steps, or why it was refused).
  const std::vector<std::string>& failures() const { return failures_; }
  /// What the run did; empty when it was refused.
  const std::optional<RunResult>& result() const { return result_; }

 private:
  int refuse(const std::string& why);
  void setUpScreen(World& world);
  void startDrawing(World& world);
  int report();

  const HeadlessOptions& options_;
  Scenario scenario_;
  bool haveScenario_ = false;
  World* world_ = nullptr;
  std::unique_ptr<ScenarioRunner> runner_;
  std::unique_ptr<render::OffscreenRenderer> offscreen_;
  bool running_ = true;
  std::vector<std::string> failures_;
  std::optional<RunResult> result_;
};

}  // namespace platform::headless
