#pragma once
// What a wheel keeps from step to step and what it publishes after each.

#include "platform/physics/WheelHit.h"

namespace platform::physics::detail {

struct WheelState {
  /// Spin speed, rad/s.
  float omega = 0;
  /// Spin angle, radians in [0, 2π).
  float spin = 0;
  /// Extension of the suspension, metres (suspensionDistance in the air); < 0 before the first
  /// step.
  float extension = -1;
  bool grounded = false;
  /// The published contact (all zero in the air).
  WheelHit hit;
  /// Sliding speeds left after the last solve, m/s (they choose this step's grip first).
  float slipF = 0, slipS = 0;
};

}  // namespace platform::physics::detail
