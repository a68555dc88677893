/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet world and advances it. Each component
 * is tied to a record owned here, and a collider's record has one of three roles: part of its
 * body's compound shape, an object carried along with a body, or a static object. A step pulls
 * scene changes into Bullet, runs one tick, writes the bodies back and then handles contacts;
 * drag, forces and wheels run inside the tick through a callback. Lists and compounds are only
 * marked when they go stale and are rebuilt before use, by queries too.
 */
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/BodySync.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderRecord.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/WheelState.h"

namespace platform::physics::detail {

namespace {

// Keeps a body's colliders in order of creation, however often they are detached and attached
// again.
template <typename T>
void insertBySerial(std::vector<T*>& list, T* item) {
  auto it = std::lower_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->serial < b->serial; });
  list.insert(it, item);
}

template <typename T>
void eraseItem(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

Simulation::Simulation(World& world) : world_(world) {
  // The last argument makes this a callback before the tick instead of after it; `this` becomes
  // the world's user info, from which preTick() gets it back.
  bullet_.world().setInternalTickCallback(&Simulation::preTick, this, true);
}

Simulation::~Simulation() {
  // Components outlive nothing here: the world removes them first; clear what is left anyway.
  for (auto& c : colliders_) {
    // A removed collider leaves an empty slot until refreshLists() closes the gaps.
    if (!c) continue;
    removeOwnObject(*c);
    // A component that is still alive must not keep a pointer to a record about to be freed.
    c->collider->record_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) bullet_.world().removeRigidBody(b->body.get());
    b->rb->record_ = nullptr;
  }
}

// ---------------------------------------------------------------- membership

BodyRecord* Simulation::ownerOf(const Collider& c) const {
  // Bullet's triangle mesh shape is for objects that do not move, so a mesh never belongs to a
  // body.
  if (c.shape().kind == ColliderShape::Kind::Mesh) return nullptr;
  // The nearest body upwards wins, starting at the collider's own object. Bodies without a record
  // are passed over, which addBody() and removeBody() rely on.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->object().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) return rb->record_;
  return nullptr;
}

void Simulation::addCollider(Collider& c) {
  if (c.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  rec->wheel = dynamic_cast<WheelCollider*>(&c);
  rec->serial = nextSerial_++;
  c.record_ = rec.get();
  ColliderRecord& r = *rec;
  // The place in colliders_, for removal without a search; refreshLists() renumbers it when gaps
  // close.
  r.index = colliders_.size();
  colliders_.push_back(std::move(rec));
  listsDirty_ = true;
  attach(r, ownerOf(c));
  makeHot(r);
}

void Simulation::removeCollider(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  // The pairs must be taken while the record still exists, as they are found by its serial.
  std::vector<ContactTracker::Overlap> ended = contacts_.takePairsOf(rec->serial);
  detach(*rec);
  c.record_ = nullptr;
  if (rec->inHot) eraseItem(hot_, rec);
  // Emptying the slot without erasing it keeps the other records' indices valid.
  colliders_[rec->index].reset();
  ++holes_;
  listsDirty_ = true;
  // Comes last, so that whatever the exits set off finds the collider already gone and the lists
  // marked.
  contacts_.deliverExits(ended);
}

// Picks the role: no body gives Static, a trigger or wheel on a body Carried, a solid on a body
// Child. The record must not be attached anywhere, since this neither leaves an old body nor
// removes an old object.
void Simulation::attach(ColliderRecord& rec, BodyRecord* body) {
  listsDirty_ = true;
  Collider& c = *rec.collider;
  const ColliderShape shape = c.shape();
  if (shape.kind == ColliderShape::Kind::Mesh && c.attachedRigidbody() == nullptr &&
      c.object().getComponentInParent<Rigidbody>())
    logWarning("mesh collider on \"{}\" stays static under a rigid body", c.object().path());
  rec.body = body;
  rec.trigger = rec.wheel != nullptr || c.isTrigger;
  ShapeBuilder::build(rec, shape, c.transform().lossyScale());
  // An empty watch reports a change at the next sync, so nothing remembered from the former place
  // can hide a movement.
  rec.watch = PoseWatch();
  // Returns before addOwnObject(), so a wheel without a body stays out of the Bullet world.
  if (rec.wheel && !body) {
    logWarning("wheel collider on \"{}\" has no rigid body above it", c.object().path());
    rec.role = ColliderRecord::Role::Static;
    return;
  }
  if (body) {
    insertBySerial(body->colliders, &rec);
    rec.role = rec.trigger ? ColliderRecord::Role::Carried : ColliderRecord::Role::Child;
    if (rec.role == ColliderRecord::Role::Child) {
      // A Child gets no collision object: the body's compound carries its shape.
      BodySync::rebuildCompound(bullet_, *body);
      return;
    }
  } else {
    rec.role = ColliderRecord::Role::Static;
  }
  addOwnObject(rec);
}

void Simulation::detach(ColliderRecord& rec) {
  listsDirty_ = true;
  BodyRecord* body = rec.body;
  // Does nothing for a Child, which has no object in the world.
  removeOwnObject(rec);
  rec.body = nullptr;
  if (body) {
    eraseItem(body->colliders, &rec);
    // The role still has its old value here and decides whether the compound changes, so it is
    // reset only below. The list was shortened first, so the rebuild leaves this collider out.
    if (rec.role == ColliderRecord::Role::Child) BodySync::rebuildCompound(bullet_, *body);
  }
  rec.childIndex = -1;
  rec.role = ColliderRecord::Role::Static;
}

void Simulation::addOwnObject(ColliderRecord& rec) {
  if (!rec.btShape || (rec.wheel && !rec.body)) return;
  if (!rec.object) rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.btShape.get());
  o.setUserPointer(&rec);
  o.setUserIndex2(kColliderObject);
  o.setUserIndex(rec.body ? static_cast<int>(rec.body->serial) : 0);
  int flags = rec.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (rec.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // placeOwnObject() moves carried objects every step, so they must not fall asleep.
    o.forceActivationState(DISABLE_DEACTIVATION);
    rec.group = rec.wheel ? kWheelProbe : kBodyTrigger;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Inactive, so that Bullet does not refresh its bounds every step.
    o.forceActivationState(ISLAND_SLEEPING);
    rec.group = rec.trigger ? kStaticTrigger : kStaticSolid;
  }
  o.setCollisionFlags(flags);
  // Bullet computes the bounds on insertion, so the pose has to be set first. inWorld is still
  // false here, which skips the separate bounds update.
  placeOwnObject(rec);
  bullet_.world().addCollisionObject(&o, rec.group, collisionMask(rec.group));
  rec.inWorld = true;
}

void Simulation::removeOwnObject(ColliderRecord& rec) {
  if (rec.object && rec.inWorld) bullet_.world().removeCollisionObject(rec.object.get());
  rec.inWorld = false;
}

void Simulation::placeOwnObject(ColliderRecord& rec) {
  if (!rec.object) return;
  const Transform& t = rec.collider->transform();
  btTransform pose;
  if (rec.wheel) {
    const WheelCollider& w = *rec.wheel;
    const Quat q = t.rotation();
    // A negative extension stands for no value, and the wheel then hangs at full suspension
    // distance. The wheel sits that far below its top along its own up axis: a top at height 1 and
    // an extension of 0.3 give 0.7.
    const float ext = w.state().extension < 0 ? w.suspensionDistance : w.state().extension;
    const Vec3 top = t.position() + q * w.center;
    pose = poseToBt(top - (q * Vec3::up()) * ext, q);
  } else {
    pose = poseToBt(t.position(), t.rotation()) * rec.offset;
  }
  rec.object->setWorldTransform(pose);
  rec.object->setInterpolationWorldTransform(pose);
  // Sleeping objects do not get their bounds refreshed by the step, so a moved static collider
  // would go on being found at its old place.
  if (rec.inWorld && rec.role == ColliderRecord::Role::Static)
    bullet_.world().updateSingleAabb(rec.object.get());
}

void Simulation::addBody(Rigidbody& b) {
  if (b.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  BodyRecord& r = *rec;
  r.rb = &b;
  r.serial = nextSerial_++;
  r.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, r.compound.get());
  r.body = std::make_unique<btRigidBody>(info);
  r.body->setUserPointer(&r);
  r.body->setUserIndex(static_cast<int>(r.serial));
  r.body->setUserIndex2(kBodyObject);
  // Keeps Bullet from giving the body the world's gravity when it is added; gravity_ goes through
  // BodySync::before() instead.
  r.body->setFlags(r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.body->forceActivationState(DISABLE_DEACTIVATION);
  // Bullet's own damping is off because drag is applied in beforeIntegration().
  r.body->setDamping(0, 0);
  r.body->setSleepingThresholds(0, 0);
  r.kinematic = b.isKinematic;
  r.mass = b.mass;
  r.centerOfMass = b.centerOfMass;
  r.useGravity = b.useGravity;
  r.constraints = -1;
  if (r.kinematic)
    r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  r.body->setLinearVelocity(r.kinematic ? btVector3(0, 0, 0) : toBt(b.velocity));
  r.body->setAngularVelocity(r.kinematic ? btVector3(0, 0, 0) : toBt(b.angularVelocity));
  r.writtenVelocity = b.velocity;
  r.writtenAngularVelocity = b.angularVelocity;
  // Must be set before reattachBelow(), since ownerOf() sees only bodies that have a record.
  b.record_ = &r;
  bodies_.push_back(std::move(rec));
  reattachBelow(b);
  // Needed even if no collider changed hands, as then no attach() has rebuilt the compound.
  BodySync::rebuildCompound(bullet_, r);
}

void Simulation::removeBody(Rigidbody& b) {
  BodyRecord* rec = b.record_;
  if (!rec) return;
  // Cleared first, so that ownerOf() below passes this body over and finds the next one up.
  b.record_ = nullptr;
  if (rec->inWorld) bullet_.world().removeRigidBody(rec->body.get());
  rec->inWorld = false;
  const std::vector<ColliderRecord*> carried = rec->colliders;
  // The colliders are cut loose by hand because detach() would rebuild the compound of the
  // vanishing body for each of them. The copy is needed as the body's own list is emptied before
  // they are attached anew.
  for (ColliderRecord* c : carried) {
    removeOwnObject(*c);
    c->body = nullptr;
  }
  rec->colliders.clear();
  rec->children.clear();
  for (ColliderRecord* c : carried) attach(*c, ownerOf(*c->collider));
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == rec; }));
}

void Simulation::reattachBelow(Rigidbody& b) {
  for (Collider* c : b.object().getComponentsInChildren<Collider>(true)) {
    ColliderRecord* rec = c->record_;
    if (!rec) continue;
    BodyRecord* owner = ownerOf(*c);
    // A collider below a nearer body keeps that one as its owner and is left alone.
    if (owner == rec->body) continue;
    detach(*rec);
    attach(*rec, owner);
  }
}

void Simulation::objectDestroyed(SceneObject& o) {
  // Colliders go first; otherwise removeBody() would attach them to another body or make them
  // static just before they go.
  for (Collider* c : o.getComponentsInChildren<Collider>(true)) removeCollider(*c);
  for (Rigidbody* b : o.getComponentsInChildren<Rigidbody>(true)) removeBody(*b);
}

// Rebuilds a marked compound once, however many of its colliders changed since.
void Simulation::flushShapes() {
  for (auto& b : bodies_)
    if (b->shapesDirty) BodySync::rebuildCompound(bullet_, *b);
}

// ---------------------------------------------------------------- the step

void Simulation::rebuildOwnShape(ColliderRecord& rec, const ColliderShape& shape, Vec3 scale) {
  // The object has to leave the world before build() frees the shape it points to.
  removeOwnObject(rec);
  ShapeBuilder::build(rec, shape, scale);
  addOwnObject(rec);
}

void Simulation::syncCollider(ColliderRecord& rec) {
  Collider& c = *rec.collider;
  const bool trigger = rec.wheel != nullptr || c.isTrigger;
  if (trigger != rec.trigger) {
    // A solid became a trigger or back: it joins its body in the other role.
    detach(rec);
    attach(rec, ownerOf(c));
    makeHot(rec);
    return;
  }
  const Transform& t = c.transform();
  switch (rec.role) {
    case ColliderRecord::Role::Static: {
      const bool moved = rec.watch.changed(t);
      const ColliderShape shape = c.shape();
      // The world scale is composed only after a change in the chain; otherwise the last one still
      // holds.
      const Vec3 scale = moved ? t.lossyScale() : rec.scale;
      const bool reshaped = !shape.sameAs(rec.shape) || !(scale == rec.scale);
      if (reshaped)
        rebuildOwnShape(rec, shape, scale);
      else if (moved)
        placeOwnObject(rec);
      if (moved || reshaped) makeHot(rec);
      break;
    }
    case ColliderRecord::Role::Carried: {
      const ColliderShape shape = c.shape();
      if (!shape.sameAs(rec.shape))
        rebuildOwnShape(rec, shape, t.lossyScale());
      else
        placeOwnObject(rec);
      break;
    }
    // The chain is watched only up to the body's transform: when the body itself moves, its
    // colliders keep their places in the compound. Changes are just marked here and flushShapes()
    // does the rebuild.
    case ColliderRecord::Role::Child: {
      const ColliderShape shape = c.shape();
      if (!shape.sameAs(rec.shape)) {
        ShapeBuilder::build(rec, shape, t.lossyScale());
        rec.body->shapesDirty = true;
      } else if (rec.watch.changed(t, &rec.body->rb->transform())) {
        rec.body->shapesDirty = true;
      }
      break;
    }
  }
}

void Simulation::refreshLists() {
  if (holes_) {
    // Keeps the order of creation, which the lists built from it inherit.
    std::erase_if(colliders_, [](const auto& c) { return !c; });
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index = i;
    holes_ = 0;
  }
  if (!listsDirty_) return;
  // Despite its name, carried_ takes Child records as well as Carried ones, so colliders on bodies
  // are checked every step.
  statics_.clear();
  carried_.clear();
  for (auto& c : colliders_)
    (c->role == ColliderRecord::Role::Static ? statics_ : carried_).push_back(c.get());
  listsDirty_ = false;
}

void Simulation::makeHot(ColliderRecord& rec) {
  // Marked while steps_ is 100, a collider is last checked as hot at 150 and dropped from the list
  // at 151. Marking it again only moves the end, as inHot prevents a second entry.
  rec.hotUntil = steps_ + 50;
  if (!rec.inHot && rec.role == ColliderRecord::Role::Static) {
    rec.inHot = true;
    hot_.push_back(&rec);
  }
}

void Simulation::syncColliders() {
  refreshLists();
  // Snapshots (kept to reuse their storage): a collider may change its role (and the lists)
  // while synced.
  std::vector<ColliderRecord*>& carried = snapshot_;
  carried.assign(carried_.begin(), carried_.end());
  for (ColliderRecord* c : carried) syncCollider(*c);
  // Static colliders rarely move: the ones that moved or changed lately are checked every
  // step, the rest in turn, an eighth per step (a resting one is noticed within 8 steps).
  std::vector<ColliderRecord*>& hot = snapshot_;
  hot.assign(hot_.begin(), hot_.end());
  for (ColliderRecord* c : hot) {
    if (c->collider && c->collider->record_ == c) syncCollider(*c);
  }
  std::erase_if(hot_, [&](ColliderRecord* c) {
    const bool cold = c->hotUntil < steps_ || c->role != ColliderRecord::Role::Static;
    if (cold) c->inHot = false;
    return cold;
  });
  // Syncing may have changed roles and marked the lists stale, so they are brought up to date
  // before the slice is taken.
  refreshLists();
  const size_t n = statics_.size();
  if (n == 0) return;
  // Rounded up so that eight slices cover the list: 20 colliders give 3 per step, 24 in eight
  // steps. The slice is never longer than the list, so no collider comes up twice in one step.
  const size_t slice = (n + 7) / 8;
  std::vector<ColliderRecord*>& turn = snapshot_;
  turn.clear();
  for (size_t i = 0; i < slice; ++i) turn.push_back(statics_[(staticCursor_ + i) % n]);
  staticCursor_ = (staticCursor_ + slice) % n;
  for (ColliderRecord* c : turn)
    if (!c->inHot && c->collider->record_ == c) syncCollider(*c);
}

void Simulation::step(float dt) {
  for (auto& b : bodies_) BodySync::before(bullet_, *b, gravity_);
  syncColliders();
  // Syncing may have freed shapes that compounds still point to, so the rebuild has to come before
  // Bullet touches them.
  flushShapes();
  contacts_.forgetTriggerPoints(bullet_.dispatcher());
  // One substep as long as dt itself: Bullet runs a single tick, so preTick() fires once per step.
  bullet_.world().stepSimulation(dt, 1, dt);
  for (auto& b : bodies_) BodySync::after(*b);
  ++steps_;
  // Runs after the bodies are written back, so contact handling meets the poses of this step.
  contacts_.update(bullet_.dispatcher());
}

void Simulation::preTick(btDynamicsWorld* world, btScalar dt) {
  static_cast<Simulation*>(world->getWorldUserInfo())->beforeIntegration(dt);
}

void Simulation::beforeIntegration(float dt) {
  // All bodies get their drag and forces before any wheel runs, so a wheel resting on another body
  // does not depend on which of the two comes first.
  for (auto& b : bodies_) BodySync::applyDragAndForces(*b, dt);
  for (auto& b : bodies_) wheels_.run(bullet_, *b, dt);
}

// ---------------------------------------------------------------- queries

bool Simulation::raycast(Vec3 from, Vec3 to, int layerMask, RaycastHit& hit) {
  // Only makes up for pending compound rebuilds. Transforms moved since the last step are not
  // looked at here; a later step picks them up.
  flushShapes();
  return RayQuery::closest(bullet_.world(), from, to, layerMask, hit);
}

std::vector<RaycastHit> Simulation::raycastAll(Vec3 from, Vec3 to, int layerMask) {
  flushShapes();
  return RayQuery::all(bullet_.world(), from, to, layerMask);
}

Vec3 Simulation::worldCenterOfMass(const Rigidbody& b) const {
  // Without a record there is no Bullet body to ask, so the point comes from the component's own
  // values.
  if (!b.record_) return b.transform().transformPoint(b.centerOfMass);
  return fromBt(b.record_->body->getCenterOfMassPosition());
}

Vec3 Simulation::pointVelocity(const Rigidbody& b, Vec3 p) const {
  // Velocity of the centre plus spin × arm: turning at 2 rad/s about y, a point 1 m along x from
  // the centre gains (0, 0, -2).
  if (!b.record_) return b.velocity + cross(b.angularVelocity, p - worldCenterOfMass(b));
  const btRigidBody& body = *b.record_->body;
  // Despite its name, Bullet's function takes an offset from the centre of mass along world axes.
  return fromBt(body.getVelocityInLocalPoint(toBt(p) - body.getCenterOfMassPosition()));
}

bool Simulation::containsPoint(const Collider& c, Vec3 p) {
  flushShapes();
  const ColliderRecord* rec = c.record_;
  if (!rec) return false;
  // Works in the shape's own frame. Meshes and empty shapes contain no point.
  return ShapeBuilder::containsLocal(*rec, fromBt(RayQuery::shapePose(*rec).invXform(toBt(p))));
}

// Mixes the raw bytes of the floats, so two states match only bit for bit; even 0 and -0 differ.
// Bodies and wheels go in by list order, so the order in which they were added counts too.
uint64_t Simulation::stateHash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  for (const auto& b : bodies_) {
    const btRigidBody& body = *b->body;
    const btTransform& t = body.getWorldTransform();
    const btQuaternion q = t.getRotation();
    const float values[13] = {t.getOrigin().x(),
                              t.getOrigin().y(),
                              t.getOrigin().z(),
                              q.x(),
                              q.y(),
                              q.z(),
                              q.w(),
                              body.getLinearVelocity().x(),
                              body.getLinearVelocity().y(),
                              body.getLinearVelocity().z(),
                              body.getAngularVelocity().x(),
                              body.getAngularVelocity().y(),
                              body.getAngularVelocity().z()};
    mix(values, sizeof values);
  }
  for (const auto& c : colliders_)
    if (c && c->wheel) {
      // The wheel solver's state lives outside the Bullet bodies and has to be mixed in
      // separately.
      const WheelState& s = c->wheel->state();
      const float values[3] = {s.omega, s.spin, s.extension};
      mix(values, sizeof values);
    }
  return h;
}

}  // namespace platform::physics::detail
