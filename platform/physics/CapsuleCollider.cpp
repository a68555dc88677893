/*
 * Lists the capsule's editable fields by name and describes its current values as a shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Registry.h"

namespace platform::physics {

LIMO_COMPONENT(CapsuleCollider) {
  type.field("isTrigger", static_cast<bool CapsuleCollider::*>(&Collider::isTrigger))
      .field("layer", static_cast<int CapsuleCollider::*>(&Collider::layer))
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
  // Built anew on each call, so changed fields show up in the next description; values are passed
  // on unchecked, without clamping height to the caps.
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace platform::physics
