/*
 * Checks applyEase against a table of known curve values. The first test walks the table and asks
 * three things of each row: exact ends at 0 and 1, one mid value, and clamping outside that range.
 * The second samples ease-out curves just before the end, where a curve that stops short of 1
 * would show as a jump.
 */
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

using platform::tween::applyEase;
using platform::tween::Ease;

namespace {

struct Point {
  Ease ease;
  // Goes into SCOPED_TRACE, since a failure inside the loop otherwise reports the same source line
  // for every row.
  const char* name;
  float t;
  float expected;
};

// Mid values of the standard curves (back: overshoot 1.70158; elastic: period 1/3).
const Point kPoints[] = {
    {Ease::Linear, "Linear", 0.5f, 0.5f},
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.75f, 0.9375f},
    {Ease::InSine, "InSine", 0.5f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.5f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.25f, 0.1464466f},
    {Ease::InExpo, "InExpo", 0.5f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
    {Ease::OutExpo, "OutExpo", 0.25f, 0.8232233f},
    {Ease::InOutExpo, "InOutExpo", 0.25f, 0.015625f},
    {Ease::InBack, "InBack", 0.5f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f, 0.5f},
    {Ease::InElastic, "InElastic", 0.5f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.5f, 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f, 0.5f},
    {Ease::InBounce, "InBounce", 0.5f, 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
    {Ease::OutBounce, "OutBounce", 0.9f, 0.988125f},
    {Ease::InOutBounce, "InOutBounce", 0.25f, 0.1171875f},
};

}  // namespace

TEST(TweenEasing, EndsAreExactAndMidValuesMatchTheCurves) {
  for (const Point& p : kPoints) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(applyEase(p.ease, 0.0f), 0.0f);
    // Exact on purpose: the plain exponential 1 - 2^(-10t) gives only about 0.99902 at t = 1, so a
    // curve built on it needs its end handled apart to pass here.
    EXPECT_EQ(applyEase(p.ease, 1.0f), 1.0f);
    EXPECT_NEAR(applyEase(p.ease, p.t), p.expected, 1e-5f) << "t = " << p.t;
    // Outside the curve's time the fraction is clamped.
    EXPECT_EQ(applyEase(p.ease, -0.5f), 0.0f);
    EXPECT_EQ(applyEase(p.ease, 2.0f), 1.0f);
  }
}

TEST(TweenEasing, OutCurvesApproachTheEndSmoothly) {
  // Just before the end an ease-out sits close to 1 (no jump at the last frame).
  for (Ease e : {Ease::OutQuad, Ease::OutCubic, Ease::OutSine, Ease::OutExpo, Ease::OutBack, Ease::OutElastic,
                 Ease::OutBounce})
    EXPECT_NEAR(applyEase(e, 0.999f), 1.0f, 0.01f) << static_cast<int>(e);
}
