#include "platform/physics/detail/OverlapTest.h"

#include <algorithm>
#include <cmath>

namespace platform::physics::detail {

namespace {

float at(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Edges closer to parallel than this (the sine of their angle) give no axis: the direction of
// their crossing is known only to rounding error over this, so a gap along it could be off by
// millimetres. Along such an axis the boxes can be at most (sine × sum of half sizes) farther
// apart than the other axes show.
constexpr float kParallel = 1e-2f;

// The other two axes after each, in turn.
constexpr int kNext[3] = {1, 2, 0};
constexpr int kAfter[3] = {2, 0, 1};

}  // namespace

OverlapTest::Gap OverlapTest::boxGap(const Box& a, const Box& b, float enough) {
  // b's axes and centre in a's frame.
  float r[3][3], absR[3][3];
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      r[i][j] = dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]);
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {dot(d, a.axes[0]), dot(d, a.axes[1]), dot(d, a.axes[2])};
  const float ha[3] = {a.half.x, a.half.y, a.half.z};
  const float hb[3] = {b.half.x, b.half.y, b.half.z};
  const float extent = ha[0] + ha[1] + ha[2] + hb[0] + hb[1] + hb[2];
  float gap = -INFINITY, doubt = 0;
  for (int i = 0; i < 3; ++i) {
    const float reach = ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    gap = std::max(gap, std::fabs(t[i]) - reach);
  }
  if (gap > enough) return {gap, doubt};
  for (int j = 0; j < 3; ++j) {
    const float reach = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j];
    gap = std::max(gap, std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) - reach);
  }
  if (gap > enough) return {gap, doubt};
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    const int i1 = kNext[i], i2 = kAfter[i];
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      // |a_i × b_j| for unit axes.
      const float length = std::sqrt(std::max(0.0f, 1 - r[i][j] * r[i][j]));
      if (length < kParallel) {
        doubt = std::max(doubt, length * extent);
        continue;
      }
      const int j1 = kNext[j], j2 = kAfter[j];
      const float reach =
          ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      gap = std::max(gap, (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) - reach) / length);
      if (gap > enough) return {gap, doubt};
    }
  }
  return {gap, doubt};
}

float OverlapTest::sphereBoxGap(Vec3 center, float radius, const Box& b, float rounding) {
  const Vec3 d = center - b.center;
  float out2 = 0, inside = INFINITY;
  for (int i = 0; i < 3; ++i) {
    const float along = dot(d, b.axes[i]);
    const float h = at(b.half, i);
    const float out = std::fabs(along) - h;
    if (out > 0) out2 += out * out;
    inside = std::min(inside, -out);
  }
  const float reach = radius + rounding;
  return out2 > 0 ? std::sqrt(out2) - reach : -reach - inside;
}

float OverlapTest::sphereGap(Vec3 a, float ra, Vec3 b, float rb) { return (a - b).length() - (ra + rb); }

}  // namespace platform::physics::detail
