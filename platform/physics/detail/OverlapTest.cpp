#include "platform/physics/detail/OverlapTest.h"

#include <algorithm>
#include <cmath>

namespace platform::physics::detail {

namespace {

float at(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Slack on the edge-crossing axes: where two edges are parallel their crossing is no axis at
// all, and both sides of the test are rounding noise that must not read as a gap.
constexpr float kParallelSlack = 1e-6f;

}  // namespace

bool OverlapTest::boxes(const Box& a, const Box& b) {
  // b's axes and centre in a's frame.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]);
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {dot(d, a.axes[0]), dot(d, a.axes[1]), dot(d, a.axes[2])};
  const float ha[3] = {a.half.x, a.half.y, a.half.z};
  const float hb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    const float reach = ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) > reach) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reach = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reach) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float reach = ha[i1] * (absR[i2][j] + kParallelSlack) + ha[i2] * (absR[i1][j] + kParallelSlack) +
                          hb[j1] * (absR[i][j2] + kParallelSlack) + hb[j2] * (absR[i][j1] + kParallelSlack);
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reach) return false;
    }
  }
  return true;
}

bool OverlapTest::sphereBox(Vec3 center, float radius, const Box& b, float rounding) {
  const Vec3 d = center - b.center;
  float gap2 = 0;
  for (int i = 0; i < 3; ++i) {
    const float along = dot(d, b.axes[i]);
    const float h = at(b.half, i);
    const float out = along > h ? along - h : along < -h ? -h - along : 0.0f;
    gap2 += out * out;
  }
  const float reach = radius + rounding;
  return gap2 <= reach * reach;
}

bool OverlapTest::spheres(Vec3 a, float ra, Vec3 b, float rb) {
  const float reach = ra + rb;
  return (a - b).lengthSquared() <= reach * reach;
}

}  // namespace platform::physics::detail
