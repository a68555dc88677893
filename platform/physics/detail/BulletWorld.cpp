#include "platform/physics/detail/BulletWorld.h"

namespace platform::physics::detail {

namespace {

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms (4 MB, all touched at
// start); a town needs a few hundred, and pairs past the pools are allocated one by one.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static objects are kept inactive, so only moving ones get their bounds refreshed.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Moving objects' bounds in the broadphase tree run ahead of them by half their size, so
  // that a car is re-inserted and paired afresh every few steps rather than every step.
  broadphase_->setVelocityPrediction(0.5f);
}

BulletWorld::~BulletWorld() = default;

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  // Parts of one body never pair with each other.
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  return oa->getUserIndex() == 0 || oa->getUserIndex() != ob->getUserIndex();
}

BodyRecord* BulletWorld::bodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex2() == kBodyObject ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

ColliderRecord* BulletWorld::colliderOf(const btCollisionObject* o) {
  return o && o->getUserIndex2() == kColliderObject ? static_cast<ColliderRecord*>(o->getUserPointer())
                                                    : nullptr;
}

}  // namespace platform::physics::detail
