#pragma once
// The result of a ray or line cast.

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace platform::physics {

/// Where a ray met a collider.
struct RaycastHit {
  /// World hit point, metres.
  Vec3 point;
  /// Unit surface normal at the hit, facing the ray's origin side.
  Vec3 normal;
  /// Distance from the ray's origin, metres.
  float distance = 0;
  /// The collider hit (reads empty once it is destroyed).
  Ref<Collider> collider;

  /// The hit collider's scene object, or null.
  SceneObject* object() const { return collider ? &collider->object() : nullptr; }
  /// The hit collider's transform, or null.
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

}  // namespace platform::physics
