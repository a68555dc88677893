#pragma once
// One traced event as the run saw it: when (game time, run time, frame), its type and fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::headless {

/// An event of a run's trace.
struct TraceEvent {
  /// Game time (scaled), seconds.
  double time = 0;
  /// Run time (unscaled), seconds.
  double runTime = 0;
  /// Frames completed when it happened.
  int64_t frame = 0;
  /// "scene", "log", "setting", "message", ...
  std::string type;
  /// Name/value pairs in the order the source gave them.
  std::vector<std::pair<std::string, std::string>> fields;

  /// The value of field `name`, or empty when it has none.
  std::string_view get(std::string_view name) const {
    for (const auto& [k, v] : fields)
      if (k == name) return v;
    return {};
  }
  /// True when `part` is empty or some field's value contains it.
  bool mentions(std::string_view part) const {
    if (part.empty()) return true;
    for (const auto& kv : fields)
      if (kv.second.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace platform::headless
