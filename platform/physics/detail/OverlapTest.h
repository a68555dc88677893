#pragma once
// How far apart two convex shapes are in world space, for trigger pairs: they need no contact
// points, only whether the shapes meet (touching counts). Each gap is the distance along the
// axis that separates the shapes most: positive when apart, negative (overlap depth) when they
// meet.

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

  /// A gap and how much larger the true one may be (metres).
  struct Gap {
    float gap;
    float doubt;
  };

  /// Largest gap between two boxes over the separating axes: the six face normals and the
  /// crossings of edges. Edges within about half a degree of parallel give no axis (its
  /// direction would be rounding noise); what it could add is in `doubt`. Stops as soon as the
  /// gap exceeds `enough`.
  static Gap boxGap(const Box& a, const Box& b, float enough);
  /// Gap between a sphere (centre, radius in metres) and box `b` grown by `rounding` metres
  /// with rounded edges and corners (Bullet meets spheres with a box's inner part rounded by
  /// its margin); inside the box it is at most −(radius + rounding).
  static float sphereBoxGap(Vec3 center, float radius, const Box& b, float rounding);
  /// Gap between two spheres.
  static float sphereGap(Vec3 a, float ra, Vec3 b, float rb);
};

}  // namespace platform::physics::detail
