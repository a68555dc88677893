#pragma once
// The wheel rules both kinds of spot share: what counts as a wheel, the direction test, and
// the counting of wheels coming in and going out.

#include <algorithm>

#include "game/level/LevelLookups.h"
#include "platform/core/Transform.h"

namespace platform::physics {
class Collider;
}

namespace game::level {

/// The collider's object is a wheel: its name contains "Wheel".
bool isWheel(const platform::physics::Collider& collider);
/// The car of `wheel` (its top-most parent) points the spot's way: |a - |b|| < 50 with a the
/// spot's yaw and b the car's, both 0 to 360 degrees. Not wrapped round: a spot at 355
/// degrees and a car at 5 degrees count as opposite.
bool facesSpot(const platform::Transform& spot, const platform::physics::Collider& wheel);

/// A wheel entering `spot` (a pick-up or parking spot): a disabled spot shows its caution
/// message; an enabled one counts the wheel, or shows "turn around" to a car pointing the
/// wrong way where the spot asks for a direction.
template <typename Spot>
void countWheelIn(Spot& spot, const platform::physics::Collider& other) {
  if (!isWheel(other)) return;
  if (!spot.isEnabled) {
    setActiveIf(spot.caution.get(), true);
    return;
  }
  if (!spot.isDirectionEnabled || facesSpot(spot.transform(), other)) {
    ++spot.wheelColliderCount;
  } else {
    setActiveIf(spot.turnAround.get(), true);
  }
}

/// A wheel leaving `spot`: an enabled spot uncounts it (within 0 … 4), stops filling and hides
/// the ring's background and "turn around"; a disabled one hides its caution. True when the
/// ring must empty.
template <typename Spot>
bool countWheelOut(Spot& spot, const platform::physics::Collider& other) {
  if (!isWheel(other)) return false;
  if (!spot.isEnabled) {
    setActiveIf(spot.caution.get(), false);
    return false;
  }
  spot.wheelColliderCount = std::clamp(spot.wheelColliderCount - 1, 0, 4);
  spot.fillSprite = false;
  setActiveIf(spot.parkingFillerBg.get(), false);
  setActiveIf(spot.turnAround.get(), false);
  return true;
}

}  // namespace game::level
