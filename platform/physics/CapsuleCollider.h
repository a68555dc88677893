#pragma once
// A capsule: a cylinder with half-sphere caps along one local axis.

#include "platform/physics/Collider.h"

namespace platform::physics {

class CapsuleCollider : public Collider {
 public:
  /// Centre in the object's local space, metres before scaling.
  Vec3 center;
  /// Radius of the caps and the cylinder, metres before scaling (> 0).
  float radius = 0.5f;
  /// Length from cap end to cap end, metres before scaling (at least 2 · radius counts).
  float height = 2;
  /// Axis of the capsule: 0 x, 1 y, 2 z.
  int direction = 1;

  /// A capsule along `direction` at `center`.
  ColliderShape shape() const override;
};

}  // namespace platform::physics
