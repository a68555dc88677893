#pragma once
// A chain of checkpoints (its children, in order) to drive through before the parking spot.
// The current one is green, open and animated, the next orange, the one after that visible,
// the rest hidden. Passing the current one ("CheckPointReached" from the car body, which has
// destroyed it) moves the chain on; passing the last sends "EnableParkingSpot" to the first
// child of the "Parking Point" beside the chain.

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace game::level {

class CheckPointsScript : public platform::Component {
 public:
  /// Look of the current checkpoint.
  platform::MaterialRef green;
  /// Look of the next checkpoint.
  platform::MaterialRef orange;

  void start() override;
  /// A checkpoint has been passed: 0.05 s later the chain moves on.
  void CheckPointReached();

 private:
  platform::Sequence SetupNextCheckPoint();
  void makeCurrent(platform::SceneObject& checkpoint);
  void setLook(platform::SceneObject& checkpoint, const platform::MaterialRef& look);
};

}  // namespace game::level
