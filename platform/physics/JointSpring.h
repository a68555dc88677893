#pragma once
// A spring with a damper toward a target position (the wheels' suspension).

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class LoadContext;
}

namespace platform::physics {

struct JointSpring {
  /// Spring rate, N/m (≥ 0).
  float spring = 35000;
  /// Damping, N·s/m (≥ 0).
  float damper = 4500;
  /// Rest point along the travel: 0 fully compressed, 1 fully extended.
  float targetPosition = 0.5f;
  /// Same values.
  bool operator==(const JointSpring&) const = default;
};

/// Reads {"spring": …, "damper": …, "targetPosition": …} (keys optional); throws FieldError.
void loadField(JointSpring& out, const nlohmann::json& j, LoadContext& ctx);
/// Names the field kind in load errors.
inline std::string fieldExpected(JointSpring*) { return "spring object"; }

}  // namespace platform::physics
