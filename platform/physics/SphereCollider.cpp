/*
 * Describes a sphere to the physics code from its loadable centre and radius, both passed on
 * unscaled.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Registry.h"

namespace platform::physics {

LIMO_COMPONENT(SphereCollider) {
  // The casts retype pointers to Collider's members as members of this class, matching the other
  // fields.
  type.field("isTrigger", static_cast<bool SphereCollider::*>(&Collider::isTrigger))
      .field("layer", static_cast<int SphereCollider::*>(&Collider::layer))
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace platform::physics
