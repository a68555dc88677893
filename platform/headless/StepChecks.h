#pragma once
// Evaluates the checks of a scenario against a world and its trace. A failed check says what
// was expected and what was found. A shot captures the drawn screen, keeps it as a PNG in the
// shots folder (when there is one) and checks what no screen of the game may show (ShotChecks).

#include <filesystem>
#include <string>

#include "platform/headless/ScenarioStep.h"

namespace platform {
class World;
}

namespace platform::headless {

class TraceWriter;

/// The outcome of one check.
struct CheckResult {
  bool passed = true;
  /// What the check wanted, for the failure message.
  std::string expected;
  /// What the run showed instead.
  std::string found;
};

/// Evaluates checks on one world and its trace.
class StepChecks {
 public:
  StepChecks(World& world, const TraceWriter& trace) : world_(world), trace_(trace) {}
  /// Evaluates check `step` now.
  CheckResult evaluate(const ScenarioStep& step) const;

  /// Folder where shots are written as NAME.png; empty: shots are checked, not kept.
  void setShotsDir(std::filesystem::path dir) { shotsDir_ = std::move(dir); }

  /// Default tolerance of `expect field` for a wanted number `want`: 1e-4 + 1e-5·|want|.
  static double fieldTolerance(double want);

 private:
  CheckResult active(const ScenarioStep& step, bool wantActive) const;
  CheckResult count(const ScenarioStep& step) const;
  CheckResult text(const ScenarioStep& step) const;
  CheckResult setting(const ScenarioStep& step) const;
  CheckResult log(const ScenarioStep& step) const;
  CheckResult field(const ScenarioStep& step) const;
  CheckResult event(const ScenarioStep& step) const;
  CheckResult noText(const ScenarioStep& step) const;
  CheckResult focus(const ScenarioStep& step) const;
  CheckResult shot(const ScenarioStep& step) const;

  World& world_;
  const TraceWriter& trace_;
  std::filesystem::path shotsDir_;
};

}  // namespace platform::headless
