#pragma once
// Everything behind PhysicsWorld: the Bullet world, the records of bodies and colliders in
// registration order, and the step (see PhysicsWorld.h for its order).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/WheelDriver.h"

namespace platform {
class World;
class SceneObject;
}  // namespace platform

namespace platform::physics {
class Collider;
class Rigidbody;
}  // namespace platform::physics

namespace platform::physics::detail {

struct BodyRecord;
struct ColliderRecord;

class Simulation {
 public:
  explicit Simulation(World& world);
  ~Simulation();

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void objectDestroyed(SceneObject& o);

  void step(float dt);

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g) { gravity_ = g; }
  bool raycast(Vec3 from, Vec3 to, int layerMask, RaycastHit& hit);
  std::vector<RaycastHit> raycastAll(Vec3 from, Vec3 to, int layerMask);
  Vec3 worldCenterOfMass(const Rigidbody& b) const;
  Vec3 pointVelocity(const Rigidbody& b, Vec3 p) const;
  bool containsPoint(const Collider& c, Vec3 p);
  int64_t steps() const { return steps_; }
  uint64_t stateHash() const;
  ContactTracker& contacts() { return contacts_; }

 private:
  // Membership.
  BodyRecord* ownerOf(const Collider& c) const;
  void attach(ColliderRecord& rec, BodyRecord* body);
  void detach(ColliderRecord& rec);
  void addOwnObject(ColliderRecord& rec);
  void removeOwnObject(ColliderRecord& rec);
  void reattachBelow(Rigidbody& b);
  // Each step.
  void flushShapes();
  void syncCollider(ColliderRecord& rec);
  void placeOwnObject(ColliderRecord& rec);
  void rebuildOwnShape(ColliderRecord& rec, const ColliderShape& shape, Vec3 scale);
  void refreshLists();
  void syncColliders();
  void makeHot(ColliderRecord& rec);
  // Inside the Bullet step.
  static void preTick(btDynamicsWorld* world, btScalar dt);
  void beforeIntegration(float dt);

  World& world_;
  BulletWorld bullet_;
  Vec3 gravity_{0, -9.81f, 0};
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  // Registration order; removed colliders leave a hole until the next step packs the list.
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  size_t holes_ = 0;
  bool listsDirty_ = true;
  // Static colliders, and the rest (carried by bodies), in registration order.
  std::vector<ColliderRecord*> statics_, carried_;
  // Static colliders checked every step; the others take turns, an eighth per step.
  std::vector<ColliderRecord*> hot_;
  size_t staticCursor_ = 0;
  // The colliders being synced (see syncColliders).
  std::vector<ColliderRecord*> snapshot_;
  uint32_t nextSerial_ = 1;
  int64_t steps_ = 0;
  ContactTracker contacts_;
  WheelDriver wheels_;
};

}  // namespace platform::physics::detail
