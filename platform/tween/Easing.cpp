/*
 * Turns a time fraction into a progress value with one closed formula per curve. Both ends, and
 * NaN (taken as 0), are settled before the curve is chosen, so the formulas only see fractions
 * strictly between 0 and 1. The bounce cases share one helper, mirrored or squeezed into half the
 * range; nothing is kept between calls.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace platform::tween {

namespace {

constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
// Each half of the in-out curve has half the height, which would halve the overshoot too. The
// raised factor, 2.595, dips by about 0.2, and halving brings that back to 0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;  // three swings over the curve
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float applyEase(Ease ease, float t) {
  // The ends are exact so that a finished tween sits on its target, whatever the curve.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return (1.0f - std::cos(t * kPi)) / 2.0f;
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.0f - (kBack + 1.0f) * u * u * u + kBack * u * u;
    case Ease::InOutBack: {
      const float s = kBackInOut;
      if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((s + 1.0f) * 2.0f * t - s) / 2.0f;
      const float v = 2.0f * t - 2.0f;
      return (v * v * ((s + 1.0f) * v + s) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic: {
      // At t = 0.5 the sine is -1, so both branches give 0.5 and the halves join without a jump.
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s / 2.0f
                      : std::exp2(10.0f - 20.0f * t) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - outBounce(u);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then moves linearly.
  return t;
}

}  // namespace platform::tween
