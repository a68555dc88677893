#pragma once
// A wheel's contact with the ground in the last fixed step (all zero in the air).

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform::physics {

class Collider;

struct WheelHit {
  /// Contact point on the ground, world, metres.
  Vec3 point;
  /// Ground normal at the contact, unit.
  Vec3 normal;
  /// The wheel's rolling direction (steer included) in the ground plane, unit.
  Vec3 forwardDir;
  /// The wheel's sideways direction (to its right) in the ground plane, unit.
  Vec3 sidewaysDir;
  /// Suspension load, newtons (≥ 0).
  float force = 0;
  /// Sliding speed of the contact patch along forwardDir, m/s: ground speed minus the
  /// tyre's surface speed, negative when the wheel spins up (accelerating), positive when it
  /// turns slower than the ground passes (braking). About 0 while the tyre grips.
  float forwardSlip = 0;
  /// Sliding speed of the contact patch along sidewaysDir, m/s. About 0 while the tyre grips;
  /// 0.5 and more in hard cornering slides and handbrake turns, 6.5 and more in strong slides.
  float sidewaysSlip = 0;
  /// The ground collider (empty in the air).
  Ref<Collider> collider;
};

}  // namespace platform::physics
