#pragma once
// A sphere-shaped collider; its radius scales with the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace platform::physics {

class SphereCollider : public Collider {
 public:
  /// Centre in the object's local space, metres before scaling.
  Vec3 center;
  /// Radius, metres before scaling (> 0).
  float radius = 0.5f;

  /// A sphere of `radius` at `center`.
  ColliderShape shape() const override;
};

}  // namespace platform::physics
