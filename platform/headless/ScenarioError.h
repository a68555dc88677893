#pragma once
// A scenario file that cannot be run: the message names the file and line and says why,
// "scenario.txt:12: unknown action \"clik\"".

#include <stdexcept>
#include <string>

namespace platform::headless {

/// Thrown when a scenario is refused (by the parser, or by the runner's checks before a run).
class ScenarioError : public std::runtime_error {
 public:
  /// `file`:`line`: `reason`; line 0 leaves the line out (a file that cannot be read).
  ScenarioError(const std::string& file, int line, const std::string& reason)
      : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + reason
                                    : file + ": " + reason),
        line_(line) {}
  /// Line of the fault, from 1; 0 for the file as a whole.
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace platform::headless
