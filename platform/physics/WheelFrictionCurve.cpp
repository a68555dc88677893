/*
 * Computes tyre grip from sliding speed with a curve in three pieces that meet without a jump, and
 * loads its five numbers from JSON. holdingGrip reuses the same curve but never reads the rising
 * part.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/FloatObjectField.h"

namespace platform::physics {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  // These floors keep both divisions below away from zero, even when the two slips are equal or
  // zero.
  const float es = std::max(extremumSlip, 1e-4f);
  const float as = std::max(asymptoteSlip, es + 1e-4f);
  float value;
  if (s < es) {
    // Rises from zero with slope 2·value/slip, flat at the peak.
    const float t = s / es;
    // With the default values, slip 0.2 gives t = 0.5 and grip 0.75.
    value = extremumValue * t * (2 - t);
  } else if (s < as) {
    // Falls smoothly (flat at both ends) to the sliding grip.
    const float t = (s - es) / (as - es);
    // With the defaults, slip 0.6 is halfway down and also gives 0.75.
    value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
  } else {
    value = asymptoteValue;
  }
  // Negative grip or stiffness counts as zero, so friction never pushes along the slide.
  return std::max(value, 0.0f) * std::max(stiffness, 0.0f);
}

float WheelFrictionCurve::holdingGrip(float slip) const {
  // Slip below the peak is raised to it: by default 0.1 is read at 0.4 and gives 1.
  return evaluate(std::max(std::fabs(slip), std::max(extremumSlip, 1e-4f)));
}

void loadField(WheelFrictionCurve& out, const nlohmann::json& j, LoadContext& ctx) {
  detail::loadFloatObject(j, "friction curve",
                          {{"extremumSlip", &out.extremumSlip},
                           {"extremumValue", &out.extremumValue},
                           {"asymptoteSlip", &out.asymptoteSlip},
                           {"asymptoteValue", &out.asymptoteValue},
                           {"stiffness", &out.stiffness}},
                          ctx);
}

}  // namespace platform::physics
