#pragma once
// Ray casts against the solid colliders of a Bullet world. Triggers and wheels are never hit,
// nor a collider whose shape contains the ray's start.

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/RaycastHit.h"

namespace platform::physics::detail {

struct ColliderRecord;

class RayQuery {
 public:
  /// Nearest hit on the segment from `from` to `to` whose layer is in `layerMask`.
  static bool closest(const btCollisionWorld& world, Vec3 from, Vec3 to, int layerMask, RaycastHit& hit);
  /// Every collider on the segment, nearest first, one hit each.
  static std::vector<RaycastHit> all(const btCollisionWorld& world, Vec3 from, Vec3 to, int layerMask);

  /// The ground under a wheel: nearest solid on the segment other than `ignore` (the wheel's
  /// own body).
  struct Ground {
    bool hit = false;
    btVector3 point, normal;
    float fraction = 1;
    const btCollisionObject* object = nullptr;
    ColliderRecord* record = nullptr;
  };
  static Ground ground(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       const btCollisionObject* ignore);

  /// World pose of a collider record's shape.
  static btTransform shapePose(const ColliderRecord& rec);
};

}  // namespace platform::physics::detail
