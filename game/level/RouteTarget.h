#pragma once
// Where the player is to drive next: the next checkpoint of a chain in play, else the pick-up
// spot not yet reached, else the parking spot once it is open; none while the level is over.
// The chains and spots are gathered once from the level's content (inactive ones too: a drop-off
// wakes after the pick-up), so that asking every frame costs only a look at their state.

#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

namespace game::level {

class CheckPointsScript;
class PickSpotColliderScript;
class ParkingSpotColliderScript;

class RouteTarget {
 public:
  /// Gathers the chains and spots under `root` (itself included), replacing any gathered before.
  void gather(const platform::SceneObject& root);
  /// The object to drive to now, or null.
  platform::SceneObject* current() const;
  /// Whether anything was gathered.
  bool empty() const { return chains_.empty() && pickSpots_.empty() && parkingSpots_.empty(); }

 private:
  std::vector<platform::Ref<CheckPointsScript>> chains_;
  std::vector<platform::Ref<PickSpotColliderScript>> pickSpots_;
  std::vector<platform::Ref<ParkingSpotColliderScript>> parkingSpots_;
};

}  // namespace game::level
