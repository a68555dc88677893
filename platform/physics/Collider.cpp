/*
 * Connects a collider's enabling and disabling to its world's PhysicsWorld, and answers queries
 * through the record held while it takes part.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/ColliderRecord.h"

namespace platform::physics {

Rigidbody* Collider::attachedRigidbody() const {
  return record_ && record_->body ? record_->body->rb : nullptr;
}

bool Collider::containsPoint(Vec3 worldPoint) const {
  return record_ && PhysicsWorld::of(world()).containsPoint(*this, worldPoint);
}

void Collider::onEnable() { PhysicsWorld::of(world()).addCollider(*this); }

void Collider::onDisable() {
  // Without a record there is nothing to remove.
  if (record_) PhysicsWorld::of(world()).removeCollider(*this);
}

}  // namespace platform::physics
