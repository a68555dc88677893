#pragma once
// The physics world's side of one collider: its Bullet shape and, unless it is a solid part of a
// body's compound, its own collision object.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/detail/PoseWatch.h"

namespace platform::physics {
class Collider;
class WheelCollider;
}  // namespace platform::physics

namespace platform::physics::detail {

struct BodyRecord;

struct ColliderRecord {
  enum class Role {
    /// Own static collision object.
    Static,
    /// A solid child of its body's compound shape.
    Child,
    /// Own collision object carried along by its body (triggers, wheels).
    Carried,
  };

  Collider* collider = nullptr;
  /// The collider as a wheel, or null.
  WheelCollider* wheel = nullptr;
  /// Order of registration; fixes the order of every walk and report.
  uint32_t serial = 0;
  BodyRecord* body = nullptr;
  Role role = Role::Static;
  /// Index in the body's compound (Child only).
  int childIndex = -1;
  /// What the shape was built from.
  ColliderShape shape;
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  bool built = false;
  std::unique_ptr<btCollisionShape> btShape;
  // Mesh storage that the Bullet mesh shape points into.
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  /// Shape pose relative to the collider's object (its scaled centre).
  btTransform offset = btTransform::getIdentity();
  /// Static and Carried: the object in the Bullet world.
  std::unique_ptr<btCollisionObject> object;
  int group = 0;
  bool inWorld = false;
  /// Notices moves of a static collider's transform chain.
  PoseWatch watch;
  /// Place in the simulation's list of colliders.
  size_t index = 0;
  /// A static collider is checked every step until this step (it moved or changed lately),
  /// otherwise in turn with the others.
  int64_t hotUntil = 0;
  bool inHot = false;
};

}  // namespace platform::physics::detail
