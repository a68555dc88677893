#pragma once
// Bullet's dispatcher with a narrow phase of its own for trigger pairs. A trigger only needs to
// know whether it meets the other collider, not where, so pairs of boxes and spheres get a
// separating-axis test instead of Bullet's contact points (which cost most of a step full of
// sensors and gates). Where the shapes are within a millimetre of touching, rounding decides,
// and Bullet decides as it always did: such pairs, solid pairs and trigger pairs with other
// shapes go through Bullet.

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/detail/OverlapTest.h"

namespace platform::physics::detail {

struct ColliderRecord;

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  /// Two colliders of a trigger pair that meet.
  struct Meeting {
    ColliderRecord* a;
    ColliderRecord* b;
  };

  explicit TriggerDispatcher(btCollisionConfiguration* config);

  /// The trigger pairs found to meet since the last clearMeetings, in Bullet's pair order.
  const std::vector<Meeting>& meetings() const { return meetings_; }
  /// Forgets them (before each step).
  void clearMeetings() { meetings_.clear(); }

 private:
  // One convex piece of a collision object: a box or a sphere of one collider.
  struct Leaf {
    ColliderRecord* rec = nullptr;
    bool sphere = false;
    /// The box (for a sphere: its centre only).
    OverlapTest::Box box;
    /// Box: its inner part, rounded by `margin` when it meets a sphere.
    Vec3 inner;
    float margin = 0;
    float radius = 0;
  };

  enum class Verdict { Apart, Meet, Unsure };

  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  // False when Bullet is to handle the pair: a piece of a shape without a test of its own, or
  // two pieces too close to touching to be sure.
  bool testTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1);
  static bool addLeaves(const btCollisionObject* o, std::vector<Leaf>& out);
  static Verdict meet(const Leaf& x, const Leaf& y);

  std::vector<Meeting> meetings_;
  std::vector<Leaf> leaves0_, leaves1_;
};

}  // namespace platform::physics::detail
