#include "game/level/RouteTarget.h"

#include <string>

#include "game/level/CheckPointsScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PickSpotColliderScript.h"
#include "game/state/Constansts.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game::level {

namespace {

template <typename T>
std::vector<platform::Ref<T>> under(const platform::SceneObject& root) {
  std::vector<platform::Ref<T>> out;
  for (T* c : root.getComponentsInChildren<T>(true)) out.emplace_back(c);
  return out;
}

// The chain's next checkpoint: its first child still standing. The one just passed is
// destroyed at the end of its frame, and the chain opens the next 0.05 s later; the next one
// in order is already the one to drive to.
platform::SceneObject* nextCheckpoint(const CheckPointsScript& chain) {
  for (platform::Transform* child : chain.transform().children()) {
    platform::SceneObject& cp = child->object();
    if (cp.destroyPending() || !cp.activeInHierarchy()) continue;
    if (cp.name().find("CheckPoint") != std::string::npos) return &cp;
  }
  return nullptr;
}

}  // namespace

void RouteTarget::gather(const platform::SceneObject& root) {
  chains_ = under<CheckPointsScript>(root);
  pickSpots_ = under<PickSpotColliderScript>(root);
  parkingSpots_ = under<ParkingSpotColliderScript>(root);
}

platform::SceneObject* RouteTarget::current() const {
  if (state::Constansts::isLevelComplete || state::Constansts::isLevelFail) return nullptr;
  for (const auto& ref : chains_)
    if (CheckPointsScript* chain = ref.get(); chain && chain->isActiveAndEnabled())
      if (platform::SceneObject* cp = nextCheckpoint(*chain)) return cp;
  for (const auto& ref : pickSpots_)
    if (PickSpotColliderScript* spot = ref.get();
        spot && spot->isActiveAndEnabled() && spot->isEnabled && !spot->isOnSpot)
      return &spot->object();
  for (const auto& ref : parkingSpots_)
    if (ParkingSpotColliderScript* spot = ref.get(); spot && spot->isActiveAndEnabled() && spot->isEnabled)
      return &spot->object();
  return nullptr;
}

}  // namespace game::level
