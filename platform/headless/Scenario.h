#pragma once
// A parsed scenario: its steps in file order, with the name the file is shown as in messages.

#include <string>
#include <vector>

#include "platform/headless/ScenarioStep.h"

namespace platform::headless {

/// The steps of one scenario file. The runner orders them by due time, keeping file order
/// among steps due at the same frame.
struct Scenario {
  /// The file as shown in messages ("scenario.txt").
  std::string file;
  /// Every step, in file order.
  std::vector<ScenarioStep> steps;
};

}  // namespace platform::headless
