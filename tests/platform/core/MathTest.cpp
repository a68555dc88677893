/*
 * Pins down the rotation conventions of Quat by turning known vectors and comparing the results
 * within a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace platform;

namespace {
// The tolerance applies to each component, not to the distance.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, PositiveYawTurnsForwardTowardRight) {
  expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  // Positive pitch tips the nose down, positive roll turns +x toward +y.
  expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
  expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Math, EulerAppliesZThenXThenY) {
  Quat q = Quat::euler(30, 40, 50);
  // The rightmost factor acts on the vector first: z, then x, then y.
  Quat manual = Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                Quat::angleAxis(50, Vec3::forward());
  expectNear(q * Vec3{1, 2, 3}, manual * Vec3{1, 2, 3});
}

TEST(Math, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},   {{45, 180, 0}, {45, 180, 0}},
  };
  // Negative angles come back with 360 added, so -10 reads 350, and 370 reads 10. The comparison
  // is plain and does not wrap around at 360.
  for (const Case& c : cases) expectNear(Quat::euler(c.in).eulerAngles(), c.out, 2e-3f);
}

TEST(Math, LookRotationPointsForward) {
  Vec3 dir = Vec3{1, 0.5f, -2}.normalized();
  expectNear(Quat::lookRotation(dir) * Vec3::forward(), dir);
  // A direction alone leaves the roll open; this rules out an upside-down result.
  Vec3 up = Quat::lookRotation(dir) * Vec3::up();
  EXPECT_GT(up.y, 0);
}
