#pragma once
// Reads the scenario format (docs/scenario-format.md): one step per line, `#` comments, blank
// lines ignored. A line is `[at SECONDS | frame N] ACTION ...`; a line without a time is due
// with the step before it (the first at 0). Syntax only: object paths, component types and
// key names are checked by the runner.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless/Scenario.h"
#include "platform/headless/ScenarioError.h"

namespace platform::headless {

/// Parser of scenario text.
class ScenarioParser {
 public:
  /// Parses `text`, shown as `file` in messages. Throws ScenarioError at the first wrong line.
  static Scenario parse(std::string_view text, const std::string& file);
  /// Reads and parses the file at `path` (shown as given). Throws ScenarioError, also when the
  /// file cannot be read.
  static Scenario load(const std::filesystem::path& path);
};

}  // namespace platform::headless
