/*
 * Filters Bullet's broadphase pairs. A pair with at least one object lacking contact response is
 * flattened into leaves, every leaf of one side is tested against every leaf of the other, and the
 * meeting collider records pile up in meetings_ across pairs. The answer is all or nothing: one
 * unsupported shape or one doubtful leaf pair hands the whole pair to Bullet's default callback.
 * The leaf vectors are scratch space reused from pair to pair.
 */
#include "platform/physics/detail/TriggerDispatcher.h"

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ContactTracker.h"

namespace platform::physics::detail {

namespace {
// Gaps and overlaps smaller than this are left to Bullet (metres): at town coordinates float
// rounding alone moves a gap by a few hundredths of a millimetre.
constexpr float kSure = 1e-3f;
}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  // Installing the callback on this very type is what lets nearCallback downcast the dispatcher it
  // is given.
  setNearCallback(&TriggerDispatcher::nearCallback);
}

void TriggerDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Pairs that filtering rejects fail needsCollision and fall through, so they never add a
  // meeting.
  if (!(o0->hasContactResponse() && o1->hasContactResponse()) && dispatcher.needsCollision(o0, o1) &&
      static_cast<TriggerDispatcher&>(dispatcher).testTriggerPair(o0, o1))
    return;
  defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::testTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1) {
  leaves0_.clear();
  leaves1_.clear();
  if (!addLeaves(o0, leaves0_) || !addLeaves(o1, leaves1_)) return false;
  // Remembers where this pair's entries start. An unsure leaf pair can come after others that
  // already met, and those must go again, since Bullet then handles the whole pair.
  const size_t before = meetings_.size();
  for (const Leaf& x : leaves0_) {
    for (const Leaf& y : leaves1_) {
      const Verdict v = meet(x, y);
      if (v == Verdict::Unsure) {
        meetings_.resize(before);
        return false;
      }
      if (v == Verdict::Meet) meetings_.push_back({x.rec, y.rec});
    }
  }
  // Also reached when a side has no leaves with a record: the pair counts as handled with no
  // meetings.
  return true;
}

bool TriggerDispatcher::addLeaves(const btCollisionObject* o, std::vector<Leaf>& out) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& pose = o->getWorldTransform();
  auto add = [&out](const btCollisionShape* s, const btTransform& t, ColliderRecord* rec) {
    Leaf leaf;
    leaf.rec = rec;
    leaf.box.center = fromBt(t.getOrigin());
    switch (s->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        const auto* box = static_cast<const btBoxShape*>(s);
        const btMatrix3x3& basis = t.getBasis();
        for (int i = 0; i < 3; ++i) leaf.box.axes[i] = fromBt(basis.getColumn(i));
        leaf.box.half = fromBt(box->getHalfExtentsWithMargin());
        // Half extents of 0.5 with a margin of 0.04 give a half of 0.5 and an inner of 0.46;
        // adding the margin to both would make the box too big for spheres.
        leaf.inner = fromBt(box->getHalfExtentsWithoutMargin());
        leaf.margin = box->getMargin();
        break;
      }
      case SPHERE_SHAPE_PROXYTYPE:
        leaf.sphere = true;
        leaf.radius = static_cast<const btSphereShape*>(s)->getRadius();
        break;
      default:
        // Refuses before the record is looked at, so even a piece without one sends the pair to
        // Bullet.
        return false;
    }
    // A piece without a collider record gives no calls (as its contact points would not).
    if (rec) out.push_back(leaf);
    return true;
  };
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    return add(shape, pose, ContactTracker::recordAt(o, -1));
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (!add(compound->getChildShape(i), pose * compound->getChildTransform(i),
             ContactTracker::recordAt(o, i)))
      return false;
  return true;
}

TriggerDispatcher::Verdict TriggerDispatcher::meet(const Leaf& x, const Leaf& y) {
  OverlapTest::Gap g{0, 0};
  if (x.sphere && y.sphere) {
    g.gap = OverlapTest::sphereGap(x.box.center, x.radius, y.box.center, y.radius);
  } else if (x.sphere || y.sphere) {
    const Leaf& ball = x.sphere ? x : y;
    const Leaf& box = x.sphere ? y : x;
    OverlapTest::Box inner = box.box;
    inner.half = box.inner;
    g.gap = OverlapTest::sphereBoxGap(ball.box.center, ball.radius, inner, box.margin);
  } else {
    g = OverlapTest::boxGap(x.box, y.box, kSure);
  }
  // With kSure at 0.001, a gap of 0.002 is Apart. A gap of -0.005 with doubt 0.001 sums to -0.004
  // and is Meet; -0.0015 with the same doubt sums to -0.0005 and is Unsure. Tests with a sphere
  // leave doubt at 0.
  if (g.gap > kSure) return Verdict::Apart;
  return g.gap + g.doubt < -kSure ? Verdict::Meet : Verdict::Unsure;
}

}  // namespace platform::physics::detail
