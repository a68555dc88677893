#pragma once
// Broadphase groups: which kinds of collision objects may pair at all. Static solids never
// pair with kinematic solids (they never respond to each other), wheels pair with triggers only,
// and nothing without a body on either side pairs.

namespace platform::physics::detail {

enum CollisionGroup : int {
  kStaticSolid = 1 << 0,
  kStaticTrigger = 1 << 1,
  kDynamicSolid = 1 << 2,
  kKinematicSolid = 1 << 3,
  kBodyTrigger = 1 << 4,
  kWheelProbe = 1 << 5,
};

inline int collisionMask(int group) {
  switch (group) {
    case kStaticSolid:
      return kDynamicSolid | kBodyTrigger;
    case kStaticTrigger:
      return kDynamicSolid | kKinematicSolid | kBodyTrigger | kWheelProbe;
    case kDynamicSolid:
      return kStaticSolid | kStaticTrigger | kDynamicSolid | kKinematicSolid | kBodyTrigger;
    case kKinematicSolid:
      return kStaticTrigger | kDynamicSolid | kBodyTrigger;
    case kBodyTrigger:
      return kStaticSolid | kStaticTrigger | kDynamicSolid | kKinematicSolid | kBodyTrigger | kWheelProbe;
    case kWheelProbe:
      return kStaticTrigger | kBodyTrigger;
    default:
      return 0;
  }
}

}  // namespace platform::physics::detail
