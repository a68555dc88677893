#pragma once
// Yes/no overlap of two convex shapes in world space, for trigger pairs: they need no contact
// points, only whether the shapes meet (touching counts). Each test gives the answer Bullet's
// own contact generation gives for the same pair.

#include "platform/core/Math.h"

namespace platform::physics::detail {

class OverlapTest {
 public:
  /// A box in world space: its centre, its three unit axes and its half sizes (metres).
  struct Box {
    Vec3 center;
    Vec3 axes[3];
    Vec3 half;
  };

  /// Two boxes meet (separating axes: the six face normals and the nine edge crossings).
  static bool boxes(const Box& a, const Box& b);
  /// A sphere (centre, radius in metres) meets box `b` grown by `rounding` metres with rounded
  /// edges and corners (Bullet meets spheres with a box's inner part rounded by its margin).
  static bool sphereBox(Vec3 center, float radius, const Box& b, float rounding);
  /// Two spheres meet.
  static bool spheres(Vec3 a, float ra, Vec3 b, float rb);
};

}  // namespace platform::physics::detail
