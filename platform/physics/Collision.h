#pragma once
// What onCollisionEnter receives: the other side of a new touch and where it touches.

#include <vector>

#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace platform::physics {

class Collider;
class Rigidbody;

/// One point of a touch, seen from the receiving side.
struct ContactPoint {
  /// World point on the other collider's surface, metres.
  Vec3 point;
  /// Unit normal pointing from the other collider toward the receiving one.
  Vec3 normal;
  /// Distance along the normal, metres (negative: overlap depth).
  float separation = 0;
  /// Impulse the solver applied at this point in the step, newton-seconds.
  float impulse = 0;
};

/// A touch that began in the last fixed step. Pointers are valid during the call only.
struct Collision {
  /// The other collider's scene object.
  SceneObject* gameObject = nullptr;
  /// The other collider (a solid one; triggers never collide).
  Collider* collider = nullptr;
  /// The other side's rigid body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The receiving side's own collider.
  Collider* thisCollider = nullptr;
  /// Contact points of this pair, at least one.
  std::vector<ContactPoint> contacts;
  /// Velocity of the receiving body minus the other's, just before the step, m/s.
  Vec3 relativeVelocity;
};

}  // namespace platform::physics
