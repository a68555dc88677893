#pragma once
// A 3×3 matrix by rows, for the inverse inertia the wheel solver works with.

#include "platform/core/Math.h"

namespace platform::physics::detail {

struct Mat3 {
  Vec3 r0{1, 0, 0}, r1{0, 1, 0}, r2{0, 0, 1};
  Vec3 operator*(Vec3 v) const { return {dot(r0, v), dot(r1, v), dot(r2, v)}; }
  static Mat3 zero() { return {{}, {}, {}}; }
};

}  // namespace platform::physics::detail
