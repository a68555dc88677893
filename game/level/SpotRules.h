#pragma once
// The wheel rules both kinds of spot share: what counts as a wheel, the direction test, the
// counting of wheels coming in and going out, and the ring held through a level fail.

#include <algorithm>

#include "game/level/LevelLookups.h"
#include "game/state/Constansts.h"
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

/// The ring of a spot through a level fail. A failing crash freezes the car and hides the
/// parking spot's "Parking Point" with its trigger, so the wheels leave although the car has not
/// moved: the ring keeps what it had (and its background stays up), so that a continue with the
/// car still in place fills on from there. Once the fail is lifted the spot waits one whole
/// physics step for the wheels to come back in, then decides: fewer than four inside and the
/// held ring empties, as a leaving wheel would have emptied it.
class RingHold {
 public:
  /// A wheel left while the level had failed.
  void hold() {
    held_ = true;
    stepsSinceFail_ = 0;
  }
  /// The ring emptied the ordinary way; nothing is owed.
  void release() { held_ = false; }
  /// Once every physics step, before the step: true when the held ring is to empty now.
  bool settle(int wheelsInside) {
    if (!held_) return false;
    if (state::Constansts::isLevelFail) {
      stepsSinceFail_ = 0;
      return false;
    }
    // The first step after the continue is the one in which the wheels come back.
    if (stepsSinceFail_++ == 0) return false;
    held_ = false;
    return wheelsInside < 4;
  }

 private:
  bool held_ = false;
  int stepsSinceFail_ = 0;
};

/// A wheel leaving `spot`: an enabled spot uncounts it (within 0 … 4), stops filling and hides
/// "turn around"; a disabled one hides its caution. True when the ring must empty (and its
/// background go) now; while the level has failed the ring is held instead (see RingHold).
template <typename Spot>
bool countWheelOut(Spot& spot, const platform::physics::Collider& other, RingHold& ring) {
  if (!isWheel(other)) return false;
  if (!spot.isEnabled) {
    setActiveIf(spot.caution.get(), false);
    return false;
  }
  // The count follows the wheels even now: those that come back after a continue count again.
  spot.wheelColliderCount = std::clamp(spot.wheelColliderCount - 1, 0, 4);
  spot.fillSprite = false;
  setActiveIf(spot.turnAround.get(), false);
  if (state::Constansts::isLevelFail) {
    ring.hold();
    return false;
  }
  ring.release();
  setActiveIf(spot.parkingFillerBg.get(), false);
  return true;
}

}  // namespace game::level
