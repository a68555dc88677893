#pragma once
// Builds a collider's Bullet shape from its description and its object's scale.

#include "platform/physics/detail/ColliderRecord.h"

namespace platform::physics::detail {

class ShapeBuilder {
 public:
  /// Sets rec.btShape (null when the shape is empty, e.g. a mesh without triangles),
  /// rec.offset, rec.shape and rec.scale.
  static void build(ColliderRecord& rec, const ColliderShape& shape, Vec3 scale);
  /// True when `p`, given in the shape's own frame, lies inside the built shape.
  static bool containsLocal(const ColliderRecord& rec, Vec3 p);
};

}  // namespace platform::physics::detail
