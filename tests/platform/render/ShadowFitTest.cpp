// Where the sun's shadow map lies for a camera: the ground ahead in the map, and a map that
// slides in whole texels as the camera moves, so that shadows keep still on the road.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ShadowFit.h"

namespace platform::render {
namespace {

const Vec3 kSun = Quat::euler(50, -30, 0) * Vec3::forward();  // the level's sun
constexpr int kTexels = 1024;

// Map texel coordinates of world point `p`.
Vec3 texelOf(const ShadowFit& fit, Vec3 p) {
  Vec3 m = fit.toMap.transformPoint(p);
  return {m.x * kTexels, m.y * kTexels, m.z};
}

TEST(ShadowFit, TheGroundAheadLiesInTheMapWhicheverWayTheCameraFaces) {
  for (float yaw : {0.0f, 45.0f, 90.0f, 150.0f, 225.0f, 300.0f}) {
    Vec3 eye{30, 4, -70};
    Vec3 forward = Quat::euler(12, yaw, 0) * Vec3::forward();
    ShadowFit fit = fitShadow(eye, forward, kSun, 100, kTexels);
    Vec3 flat = Vec3{forward.x, 0, forward.z}.normalized(), side = cross(Vec3::up(), flat);
    for (float ahead : {2.0f, 40.0f, 95.0f})
      for (float across : {-20.0f, 0.0f, 20.0f}) {
        Vec3 ground = Vec3{eye.x, 0, eye.z} + flat * ahead + side * across;
        Vec3 m = fit.toMap.transformPoint(ground);
        EXPECT_TRUE(m.x > 0 && m.x < 1 && m.y > 0 && m.y < 1 && m.z > 0 && m.z < 1)
            << "yaw " << yaw << ", " << ahead << " m ahead, " << across << " m across: " << m.x << ", " << m.y
            << ", " << m.z;
      }
    // Far beyond the reach, and behind, it does not.
    Vec3 far = fit.toMap.transformPoint(Vec3{eye.x, 0, eye.z} + flat * 300);
    EXPECT_FALSE(far.x > 0 && far.x < 1 && far.y > 0 && far.y < 1) << "yaw " << yaw;
  }
}

TEST(ShadowFit, MovingOrTurningTheCameraShiftsTheMapByWholeTexelsOnly) {
  const Vec3 eye{12.3f, 3.8f, -40.7f};
  const Vec3 forward = Quat::euler(10, 20, 0) * Vec3::forward();
  ShadowFit before = fitShadow(eye, forward, kSun, 100, kTexels);
  const Vec3 points[] = {{15, 0, -20}, {5, 2.5f, -10}, {30, 12, 0}};
  struct Move {
    Vec3 by;
    float turn;
  };
  for (Move mv : {Move{{0.013f, 0, 0.021f}, 0}, Move{{0.4f, 0.1f, 3.7f}, 0}, Move{{-9.1f, 0, 2.2f}, 35},
                  Move{{0, 0, 0}, 7.5f}}) {
    Vec3 turned = Quat::euler(0, mv.turn, 0) * forward;
    ShadowFit after = fitShadow(eye + mv.by, turned, kSun, 100, kTexels);
    EXPECT_FLOAT_EQ(after.texel, before.texel);
    for (Vec3 p : points) {
      Vec3 a = texelOf(before, p), b = texelOf(after, p);
      float dx = b.x - a.x, dy = b.y - a.y;
      // The same texel grid on the world, only renumbered.
      EXPECT_NEAR(dx, std::round(dx), 2e-3f)
          << "moved " << mv.by.x << ", " << mv.by.z << " turned " << mv.turn;
      EXPECT_NEAR(dy, std::round(dy), 2e-3f)
          << "moved " << mv.by.x << ", " << mv.by.z << " turned " << mv.turn;
    }
  }
}

TEST(ShadowFit, CastersOutsideTheSquareOrBehindWhatItHoldsAreLeftOut) {
  ShadowFit fit = fitShadow({0, 4, 0}, Vec3::forward(), kSun, 100, kTexels);
  EXPECT_TRUE(fit.mayCast({0, 2, 30}, 1));
  // Far up the light from the square: flattened onto its near side, still casting.
  EXPECT_TRUE(fit.mayCast(Vec3{0, 2, 30} - kSun * 400, 1));
  EXPECT_FALSE(fit.mayCast(Vec3{0, 2, 30} + kSun * 400, 1));
  EXPECT_FALSE(fit.mayCast({0, 2, 600}, 5));
  EXPECT_FALSE(fit.mayCast({-500, 2, 30}, 5));
  EXPECT_TRUE(fit.mayCast({-500, 2, 30}, 480));  // big enough to reach in
}

}  // namespace
}  // namespace platform::render
