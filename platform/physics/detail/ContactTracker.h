#pragma once
// Trigger overlaps and solid touches from one step to the next. After each step it reads the
// trigger pairs the dispatcher found to meet and Bullet's contact manifolds, keeps trigger pairs
// with a point at distance ≤ 0 and solid pairs that touch (trigger points are dropped before
// each step, so none is left over from an earlier pose), and delivers, in key order: exits,
// enters, stays, then collision enters. A pair is keyed by its two colliders' serials, so the
// order never depends on addresses. A solid touch ends once its pair has had no point for
// kTouchLingerSteps steps in a row: touching again sooner is the same touch, not a new
// collision.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/TriggerDispatcher.h"

namespace platform::physics::detail {

struct ColliderRecord;

class ContactTracker {
 public:
  /// Steps a touch outlasts its last point (0.2 s at 50 steps a second).
  static constexpr int kTouchLingerSteps = 10;
  /// An ongoing trigger overlap.
  struct Overlap {
    uint64_t key = 0;
    Ref<Collider> a, b;
    /// Its enter call has been made (an exit is owed).
    bool entered = false;
  };

  /// Drops the kept points and meetings of every trigger pair (call before the step), so that
  /// the step's narrowphase confirms each overlap afresh from the current poses.
  void forgetTriggerPoints(TriggerDispatcher& dispatcher);
  /// Reads this step's meetings and manifolds and delivers the calls.
  void update(TriggerDispatcher& dispatcher);
  /// Ends every overlap and touch of the collider with this serial; returns the overlaps that
  /// owe an exit call (deliver them with deliverExits once the collider is out of the world).
  std::vector<Overlap> takePairsOf(uint32_t serial);
  /// Calls onTriggerExit for each overlap on both sides.
  void deliverExits(const std::vector<Overlap>& ended);
  /// Number of ongoing trigger overlaps (tests).
  size_t overlapCount() const { return overlaps_.size(); }

  /// The collider record of a contact point's side: the compound child `index` of a body, or
  /// the collider of an own object.
  static ColliderRecord* recordAt(const btCollisionObject* o, int index);

 private:
  struct Touch {
    uint64_t key = 0;
    Ref<Collider> a, b;
    /// Contacts seen from a (normals pointing toward a).
    std::vector<ContactPoint> contacts;
    bool touching = false;
    /// Steps in a row the pair has had no point (0 while it has some).
    int lapsed = 0;
  };
  enum class Call { Enter, Stay, Exit };

  void collect(TriggerDispatcher& dispatcher);
  void deliverTriggers();
  void deliverCollisions();
  void callTrigger(Call call, const Ref<Collider>& a, const Ref<Collider>& b);
  Overlap* findOverlap(uint64_t key);

  std::vector<Overlap> overlaps_;
  std::vector<Overlap> found_;
  // This step's calls, kept to reuse their storage.
  std::vector<Overlap> exits_, enters_, stays_;
  // Receivers of the trigger calls being made, one list per depth of nested calls.
  std::vector<std::vector<Ref<Component>>> receiverLists_;
  size_t callDepth_ = 0;
  std::vector<Touch> touches_;
  std::vector<Touch> foundTouches_;
};

}  // namespace platform::physics::detail
