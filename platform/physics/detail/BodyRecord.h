#pragma once
// The physics world's side of one rigid body: the Bullet body, its compound shape of solid
// colliders, the colliders it carries and the values last taken from the component.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform::physics {
class Rigidbody;
}

namespace platform::physics::detail {

struct ColliderRecord;

struct BodyRecord {
  Rigidbody* rb = nullptr;
  uint32_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  /// Every collider attached to this body, in serial order.
  std::vector<ColliderRecord*> colliders;
  /// The compound's children by child index.
  std::vector<ColliderRecord*> children;
  /// The shape set changed: rebuild the compound before the next step.
  bool shapesDirty = true;
  bool inWorld = false;
  // Values as last applied.
  float mass = 0;
  Vec3 centerOfMass;
  bool kinematic = false;
  bool useGravity = true;
  int constraints = 0;
  // What the last step wrote, to notice writes by game code.
  Vec3 writtenVelocity, writtenAngularVelocity;
  Vec3 writtenPosition;
  Quat writtenRotation;
  bool hasWrittenPose = false;
  /// Linear velocity just before the step (for collision reports).
  Vec3 preStepVelocity;
};

}  // namespace platform::physics::detail
