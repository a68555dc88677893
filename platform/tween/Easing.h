#pragma once
// Easing curves: map a tween's time fraction to its progress between start and target.

#include <cstdint>

namespace platform::tween {

/// The shape of a tween's progress over its duration (default Linear).
enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Progress for time fraction `t` (clamped to 0..1): exactly 0 at 0 and 1 at 1; Back and
/// Elastic overshoot below 0 or above 1 in between.
float applyEase(Ease ease, float t);

}  // namespace platform::tween
