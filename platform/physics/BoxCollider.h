#pragma once
// A box-shaped collider.

#include "platform/physics/Collider.h"

namespace platform::physics {

class BoxCollider : public Collider {
 public:
  /// Centre in the object's local space, metres before scaling.
  Vec3 center;
  /// Full size along the local axes, metres before scaling (each ≥ 0).
  Vec3 size{1, 1, 1};

  /// A box of `size` at `center`.
  ColliderShape shape() const override;
};

}  // namespace platform::physics
