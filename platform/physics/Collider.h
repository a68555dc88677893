#pragma once
// Base of every collider component. A collider belongs to the nearest enabled Rigidbody on its
// object or above it (several colliders make one compound body); with none above it is static.
// It takes part while it is enabled and its object is active in the hierarchy: when it stops,
// each of its ongoing trigger overlaps ends with an exit call at once, and when it comes back,
// overlaps start afresh with enter calls. Shape values and isTrigger may change at any time and
// are taken at the next fixed step.

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace platform::physics {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderRecord;
class Simulation;
}  // namespace detail

/// Mask that lets a query see every layer.
inline constexpr int kAllLayers = ~0;

class Collider : public Component {
 public:
  /// A trigger volume: no contact response, reports enter/stay/exit instead.
  bool isTrigger = false;
  /// Layer 0 … 31, tested against the layer mask of ray casts.
  int layer = 0;

  /// The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// True while the physics world simulates this collider.
  bool takingPart() const { return record_ != nullptr; }
  /// The physics world's record of this collider (internal), or null.
  detail::ColliderRecord* record() const { return record_; }
  /// True when the world point lies inside the shape (meshes have no inside: false).
  bool containsPoint(Vec3 worldPoint) const;
  /// The shape this collider asks for (local, before scaling).
  virtual ColliderShape shape() const = 0;

  /// Joins the physics world.
  void onEnable() override;
  /// Leaves it (ongoing overlaps end with exit calls).
  void onDisable() override;

 private:
  friend class detail::Simulation;
  detail::ColliderRecord* record_ = nullptr;
};

}  // namespace platform::physics
