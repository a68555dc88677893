/*
 * Lists the box's editable fields by name and copies its centre and size into a new shape
 * description.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registry.h"

namespace platform::physics {

LIMO_COMPONENT(BoxCollider) {
  // Inherited members have Collider's pointer type, so they are cast to this class's.
  type.field("isTrigger", static_cast<bool BoxCollider::*>(&Collider::isTrigger))
      .field("layer", static_cast<int BoxCollider::*>(&Collider::layer))
      .field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace platform::physics
