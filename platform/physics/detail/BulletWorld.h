#pragma once
// The Bullet objects of one physics world: configuration, dispatcher, broadphase, solver and
// the dynamics world, with our pair filter. Each collision object carries its owner in its user
// pointer (a BodyRecord for a rigid body, a ColliderRecord for the rest: userIndex2 says which)
// and the serial of the body it moves with in its user index (0: none).

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/detail/TriggerDispatcher.h"

namespace platform::physics::detail {

struct BodyRecord;
struct ColliderRecord;

enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  const btDiscreteDynamicsWorld& world() const { return *world_; }
  TriggerDispatcher& dispatcher() { return *dispatcher_; }

  /// The body record of a Bullet rigid body, or null.
  static BodyRecord* bodyOf(const btCollisionObject* o);
  /// The collider record of a collider's own object, or null.
  static ColliderRecord* colliderOf(const btCollisionObject* o);

 private:
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<TriggerDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  PairFilter filter_;
};

}  // namespace platform::physics::detail
