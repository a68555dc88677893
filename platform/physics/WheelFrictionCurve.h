#pragma once
// A tyre's grip against its slip: a rise from zero to the extremum, a fall to the asymptote,
// flat after it. Slip is the sliding speed of the contact patch in metres per second; the value
// is a friction coefficient (force per newton of load) before stiffness.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class LoadContext;
}

namespace platform::physics {

struct WheelFrictionCurve {
  /// Slip of the peak, m/s (> 0).
  float extremumSlip = 0.4f;
  /// Grip at the peak (≥ 0).
  float extremumValue = 1;
  /// Slip from which the grip stays at the asymptote value, m/s (> extremumSlip).
  float asymptoteSlip = 0.8f;
  /// Grip of a fully sliding tyre (≥ 0).
  float asymptoteValue = 0.5f;
  /// Multiplies both values (0 … a few).
  float stiffness = 1;

  /// Grip at slip `slip` (either sign), stiffness included.
  float evaluate(float slip) const;
  /// Grip a tyre can hold at `slip`: the peak while the patch slides no faster than the
  /// extremum slip (a gripping tyre holds its peak), then the falling curve. Stiffness included.
  float holdingGrip(float slip) const;
  /// Same values.
  bool operator==(const WheelFrictionCurve&) const = default;
};

/// Reads {"extremumSlip": …, "extremumValue": …, "asymptoteSlip": …, "asymptoteValue": …,
/// "stiffness": …} (keys optional); throws FieldError otherwise.
void loadField(WheelFrictionCurve& out, const nlohmann::json& j, LoadContext& ctx);
/// Names the field kind in load errors.
inline std::string fieldExpected(WheelFrictionCurve*) { return "friction curve object"; }

}  // namespace platform::physics
