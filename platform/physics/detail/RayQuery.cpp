/*
 * Casts segments through Bullet's ray test and turns the results into engine hits. The callbacks
 * first drop whole objects by collision group, then map each result to its collider record and
 * reject the ones that do not count. The nearest-hit and all-hits queries share one collector,
 * while the wheel query has its own callback without layer mask or start-inside test. Hits are
 * kept as fractions of the segment and become points and distances only after the cast.
 */
#include "platform/physics/detail/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderRecord.h"
#include "platform/physics/detail/CollisionGroups.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace platform::physics::detail {

namespace {

constexpr int kSolidGroups = kStaticSolid | kDynamicSolid | kKinematicSolid;

ColliderRecord* recordOfHit(const btCollisionWorld::LocalRayResult& r) {
  // For a compound body Bullet gives the index of the child that was hit in m_triangleIndex; a
  // convex shape hit on its own carries no shape info, hence -1.
  const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  return ContactTracker::recordAt(r.m_collisionObject, child);
}

btVector3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
  // A normal still in the object's frame is turned by its basis. One near zero is returned as it
  // is, since normalizing it would divide by almost nothing.
  btVector3 n =
      inWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return n.fuzzyZero() ? n : n.normalized();
}

// Collects accepted hits; `keepAll` keeps one per collider, else only the nearest.
struct Collector : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  int layerMask = kAllLayers;
  bool keepAll = false;
  struct Found {
    float fraction;
    btVector3 normal;
    ColliderRecord* rec;
  };
  std::vector<Found> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Replaces Bullet's own group and mask test, so the filter fields of the callback have no
    // effect here.
    return (proxy->m_collisionFilterGroup & kSolidGroups) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    ColliderRecord* rec = recordOfHit(r);
    // Returning the unchanged fraction leaves the ray at its current length, so a rejected
    // collider does not hide those behind it.
    if (!rec || rec->trigger || !rec->collider) return m_closestHitFraction;
    const int layer = rec->collider->layer;
    // The shift needs 0 to 31; a layer outside that range matches no mask, not even kAllLayers. A
    // mask of 5 lets layers 0 and 2 through.
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1)) return m_closestHitFraction;
    // containsLocal() wants the start in the shape's own frame. It answers false for meshes, so a
    // ray that starts within one can still hit it.
    const btVector3 local = RayQuery::shapePose(*rec).invXform(from);
    if (ShapeBuilder::containsLocal(*rec, fromBt(local))) return m_closestHitFraction;
    const btVector3 n = worldNormal(r, inWorld);
    if (keepAll) {
      // A mesh can report several triangles on one ray, in no set order, and the ray is not
      // shortened in this mode; so the nearest result per collider is picked here.
      auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.rec == rec; });
      if (it == found.end())
        found.push_back({r.m_hitFraction, n, rec});
      else if (r.m_hitFraction < it->fraction)
        *it = {r.m_hitFraction, n, rec};
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
    found.assign(1, {r.m_hitFraction, n, rec});
    // Shortens the ray for the rest of the cast: Bullet then reports only nearer hits, which is
    // why a new one may replace the stored one unchecked.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
};

RaycastHit toHit(const Collector::Found& f, Vec3 from, Vec3 to) {
  RaycastHit h;
  h.point = lerp(from, to, f.fraction);
  h.normal = fromBt(f.normal);
  h.distance = distance(from, to) * f.fraction;
  h.collider = Ref<Collider>(f.rec->collider);
  return h;
}

}  // namespace

// A Child record has no collision object of its own, so its pose is the body's times that of its
// entry in the compound. childIndex must match the compound as last rebuilt, so pending rebuilds
// have to be done first.
btTransform RayQuery::shapePose(const ColliderRecord& rec) {
  if (rec.role == ColliderRecord::Role::Child && rec.body && rec.body->body)
    return rec.body->body->getWorldTransform() * rec.body->compound->getChildTransform(rec.childIndex);
  return rec.object ? rec.object->getWorldTransform() : btTransform::getIdentity();
}

bool RayQuery::closest(const btCollisionWorld& world, Vec3 from, Vec3 to, int layerMask, RaycastHit& hit) {
  hit = {};
  // The bound is on the squared length: segments shorter than 1e-6 have no usable direction and
  // hit nothing.
  if ((to - from).lengthSquared() < 1e-12f) return false;
  Collector c;
  // Mesh triangles are hit from the front only, as their winding tells; convex shapes use Bullet's
  // GJK cast in place of its default one.
  c.m_flags =
      btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  c.from = toBt(from);
  c.to = toBt(to);
  c.layerMask = layerMask;
  world.rayTest(c.from, c.to, c);
  if (c.found.empty()) return false;
  hit = toHit(c.found.front(), from, to);
  return true;
}

std::vector<RaycastHit> RayQuery::all(const btCollisionWorld& world, Vec3 from, Vec3 to, int layerMask) {
  std::vector<RaycastHit> out;
  if ((to - from).lengthSquared() < 1e-12f) return out;
  Collector c;
  c.m_flags =
      btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  c.from = toBt(from);
  c.to = toBt(to);
  c.layerMask = layerMask;
  c.keepAll = true;
  world.rayTest(c.from, c.to, c);
  // Bullet reports hits in the order of its tree, so ties in fraction are settled by serial to
  // keep the result repeatable.
  std::stable_sort(c.found.begin(), c.found.end(), [](const Collector::Found& a, const Collector::Found& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.rec->serial < b.rec->serial;
  });
  for (const auto& f : c.found) out.push_back(toHit(f, from, to));
  return out;
}

RayQuery::Ground RayQuery::ground(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                  const btCollisionObject* ignore) {
  struct Nearest : btCollisionWorld::RayResultCallback {
    const btCollisionObject* ignore = nullptr;
    Ground g;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // m_clientObject is the collision object itself, so the ignored body is dropped with all its
      // child shapes before any of them is tested.
      return (proxy->m_collisionFilterGroup & kSolidGroups) != 0 && proxy->m_clientObject != ignore;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
      ColliderRecord* rec = recordOfHit(r);
      if (!rec || rec->trigger) return m_closestHitFraction;
      g.hit = true;
      g.fraction = r.m_hitFraction;
      g.normal = worldNormal(r, inWorld);
      g.object = r.m_collisionObject;
      g.record = rec;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      return r.m_hitFraction;
    }
  } cb;
  cb.ignore = ignore;
  cb.m_flags =
      btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world.rayTest(from, to, cb);
  if (cb.g.hit) cb.g.point = from.lerp(to, cb.g.fraction);
  return cb.g;
}

}  // namespace platform::physics::detail
