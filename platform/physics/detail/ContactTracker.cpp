#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderRecord.h"

namespace platform::physics::detail {

namespace {

uint64_t keyOf(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

bool live(const Collider* c) { return c && c->record() && !c->object().destroyPending(); }

// Every component that hears about collider `c`: those of its object, then those of its
// body's object when that is another one.
void receiversOf(Collider& c, std::vector<Ref<Component>>& out) {
  out.clear();
  for (const auto& comp : c.object().components()) out.emplace_back(comp.get());
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
    for (const auto& comp : rb->object().components()) out.emplace_back(comp.get());
}

Vec3 preStepVelocity(const Collider& c) {
  const ColliderRecord* r = c.record();
  return r && r->body ? r->body->preStepVelocity : Vec3{};
}

template <typename T>
T* findByKey(std::vector<T>& list, uint64_t key) {
  auto it = std::lower_bound(list.begin(), list.end(), key, [](const T& o, uint64_t k) { return o.key < k; });
  return it != list.end() && it->key == key ? &*it : nullptr;
}

}  // namespace

ColliderRecord* ContactTracker::recordAt(const btCollisionObject* o, int index) {
  if (BodyRecord* b = BulletWorld::bodyOf(o)) {
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[index];
    return b->children.size() == 1 ? b->children[0] : nullptr;
  }
  return BulletWorld::colliderOf(o);
}

void ContactTracker::forgetTriggerPoints(TriggerDispatcher& dispatcher) {
  dispatcher.clearMeetings();
  // A manifold keeps its points while a pair stays in the broadphase, moving them with the
  // bodies; after a jump along a point's normal the point even looks deeper, and the broadphase
  // drops pairs that came apart only a few per step (and none while nothing moves). Triggers
  // have no response to keep warm, so their pairs are tested anew every step.
  const int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    if (man->getNumContacts() == 0) continue;
    if (man->getBody0()->hasContactResponse() && man->getBody1()->hasContactResponse()) continue;
    man->clearManifold();
  }
}

void ContactTracker::update(TriggerDispatcher& dispatcher) {
  collect(dispatcher);
  deliverTriggers();
  deliverCollisions();
}

void ContactTracker::collect(TriggerDispatcher& dispatcher) {
  found_.clear();
  foundTouches_.clear();
  for (const TriggerDispatcher::Meeting& m : dispatcher.meetings()) {
    if (m.a == m.b || !live(m.a->collider) || !live(m.b->collider)) continue;
    const bool firstA = m.a->serial < m.b->serial;
    ColliderRecord* ra = firstA ? m.a : m.b;
    ColliderRecord* rb = firstA ? m.b : m.a;
    found_.push_back(
        {keyOf(ra->serial, rb->serial), Ref<Collider>(ra->collider), Ref<Collider>(rb->collider), false});
  }
  const int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    const int points = man->getNumContacts();
    for (int i = 0; i < points; ++i) {
      const btManifoldPoint& pt = man->getContactPoint(i);
      ColliderRecord* r0 = recordAt(man->getBody0(), pt.m_index0);
      ColliderRecord* r1 = recordAt(man->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0 == r1 || !live(r0->collider) || !live(r1->collider)) continue;
      const uint64_t key = keyOf(r0->serial, r1->serial);
      const bool first0 = r0->serial < r1->serial;
      ColliderRecord* ra = first0 ? r0 : r1;
      ColliderRecord* rb = first0 ? r1 : r0;
      if (r0->trigger || r1->trigger) {
        if (pt.getDistance() > 0) continue;
        found_.push_back({key, Ref<Collider>(ra->collider), Ref<Collider>(rb->collider), false});
        continue;
      }
      // Normal on body 1 points toward body 0; seen from `a` it points toward `a`.
      ContactPoint cp;
      cp.point = fromBt(first0 ? pt.m_positionWorldOnB : pt.m_positionWorldOnA);
      cp.normal = fromBt(first0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      cp.impulse = pt.getAppliedImpulse();
      foundTouches_.push_back(
          {key, Ref<Collider>(ra->collider), Ref<Collider>(rb->collider), {cp}, pt.getDistance() <= 0});
    }
  }
  // Entries of one key are alike (the same two colliders), so their order does not matter.
  std::sort(found_.begin(), found_.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
               found_.end());
  std::stable_sort(foundTouches_.begin(), foundTouches_.end(),
                   [](const Touch& x, const Touch& y) { return x.key < y.key; });
  // Merge the points of each pair.
  std::vector<Touch> merged;
  for (Touch& t : foundTouches_) {
    if (!merged.empty() && merged.back().key == t.key) {
      merged.back().contacts.push_back(t.contacts.front());
      merged.back().touching = merged.back().touching || t.touching;
    } else {
      merged.push_back(std::move(t));
    }
  }
  foundTouches_.swap(merged);
}

void ContactTracker::deliverTriggers() {
  std::vector<Overlap>& exits = exits_;
  std::vector<Overlap>& enters = enters_;
  std::vector<Overlap>& stays = stays_;
  exits.clear();
  enters.clear();
  stays.clear();
  size_t i = 0, j = 0;
  while (i < overlaps_.size() || j < found_.size()) {
    if (j == found_.size() || (i < overlaps_.size() && overlaps_[i].key < found_[j].key)) {
      if (overlaps_[i].entered) exits.push_back(overlaps_[i]);
      ++i;
    } else if (i == overlaps_.size() || found_[j].key < overlaps_[i].key) {
      enters.push_back(found_[j]);
      ++j;
    } else {
      found_[j].entered = overlaps_[i].entered;
      (found_[j].entered ? stays : enters).push_back(found_[j]);
      ++i;
      ++j;
    }
  }
  overlaps_ = found_;
  for (const Overlap& o : exits) callTrigger(Call::Exit, o.a, o.b);
  for (const Overlap& o : enters) {
    Overlap* now = findOverlap(o.key);
    if (!now || now->entered || !live(o.a.get()) || !live(o.b.get())) continue;
    now->entered = true;
    callTrigger(Call::Enter, o.a, o.b);
  }
  for (const Overlap& o : stays) {
    Overlap* now = findOverlap(o.key);
    if (!now || !now->entered || !live(o.a.get()) || !live(o.b.get())) continue;
    callTrigger(Call::Stay, o.a, o.b);
  }
}

void ContactTracker::deliverCollisions() {
  std::vector<Touch> next, began;
  size_t i = 0;
  // A touch that lost its points lingers for a few steps: a body resting against another (a car
  // against a wall) can lose and regain its points without moving, and that is no new collision.
  auto linger = [&next](const Touch& t) {
    if (t.lapsed >= kTouchLingerSteps) return;
    Touch kept = t;
    kept.contacts.clear();
    ++kept.lapsed;
    next.push_back(std::move(kept));
  };
  for (Touch& t : foundTouches_) {
    for (; i < touches_.size() && touches_[i].key < t.key; ++i) linger(touches_[i]);
    const Touch* before = i < touches_.size() && touches_[i].key == t.key ? &touches_[i++] : nullptr;
    if (before && before->touching) {
      t.touching = true;  // an ongoing touch lasts while the pair keeps any point
    } else if (t.touching) {
      began.push_back(t);
    }
    if (t.touching) next.push_back(t);
  }
  for (; i < touches_.size(); ++i) linger(touches_[i]);
  touches_.swap(next);
  for (const Touch& t : began) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? t.a : t.b).get();
      Collider* other = (side == 0 ? t.b : t.a).get();
      if (!live(self) || !live(other)) break;
      Collision c;
      c.gameObject = &other->object();
      c.collider = other;
      c.rigidbody = other->attachedRigidbody();
      c.thisCollider = self;
      c.contacts = t.contacts;
      if (side == 1)
        for (ContactPoint& p : c.contacts) {
          p.point = p.point + p.normal * p.separation;
          p.normal = -p.normal;
        }
      c.relativeVelocity = preStepVelocity(*self) - preStepVelocity(*other);
      std::vector<Ref<Component>> receivers;
      receiversOf(*self, receivers);
      for (const Ref<Component>& r : receivers) {
        if (!live(self) || !live(other)) break;
        if (Component* comp = r.get()) comp->onCollisionEnter(c);
      }
    }
  }
}

void ContactTracker::callTrigger(Call call, const Ref<Collider>& a, const Ref<Collider>& b) {
  // A handler may end overlaps (an exit call made from inside this one): each depth of calls
  // keeps its own list of receivers, reused from step to step.
  const size_t depth = callDepth_++;
  if (depth == receiverLists_.size()) receiverLists_.emplace_back();
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{callDepth_};
  for (int side = 0; side < 2; ++side) {
    Collider* self = (side == 0 ? a : b).get();
    if (!self || !(side == 0 ? b : a)) return;
    receiversOf(*self, receiverLists_[depth]);
    for (size_t k = 0; k < receiverLists_[depth].size(); ++k) {
      Component* comp = receiverLists_[depth][k].get();
      Collider* other = (side == 0 ? b : a).get();
      // Once a pair's call has begun, both sides hear it (so enters and exits stay paired),
      // whatever the handlers change meanwhile.
      if (!comp || !other) continue;
      switch (call) {
        case Call::Enter:
          comp->onTriggerEnter(*other);
          break;
        case Call::Stay:
          comp->onTriggerStay(*other);
          break;
        case Call::Exit:
          comp->onTriggerExit(*other);
          break;
      }
    }
  }
}

ContactTracker::Overlap* ContactTracker::findOverlap(uint64_t key) { return findByKey(overlaps_, key); }

std::vector<ContactTracker::Overlap> ContactTracker::takePairsOf(uint32_t serial) {
  std::vector<Overlap> ended;
  auto involves = [serial](uint64_t key) {
    return uint32_t(key >> 32) == serial || uint32_t(key & 0xffffffffu) == serial;
  };
  for (const Overlap& o : overlaps_)
    if (involves(o.key) && o.entered) ended.push_back(o);
  std::erase_if(overlaps_, [&](const Overlap& o) { return involves(o.key); });
  std::erase_if(touches_, [&](const Touch& t) { return involves(t.key); });
  return ended;
}

void ContactTracker::deliverExits(const std::vector<Overlap>& ended) {
  for (const Overlap& o : ended) callTrigger(Call::Exit, o.a, o.b);
}

}  // namespace platform::physics::detail
