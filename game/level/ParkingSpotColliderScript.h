#pragma once
// The level's final spot. With all four wheels inside (and, where it asks, the car pointing
// its way) the on-screen ring fills at 0.5 per second; full, it completes the level, freezes
// the car and 0.6 s later hands over to the level script's final scene or, without one, to
// the level-complete orbit camera. Any wheel leaving empties the ring, except while the level
// has failed: then the ring holds until a continue shows whether the wheels are back.
// Behind a checkpoint chain (a sibling of its "Parking Point" holds checkpoints) it starts
// disabled, showing the caution message to wheels, until the chain sends "EnableParkingSpot".

#include "game/level/SpotRules.h"
#include "platform/core/Component.h"

namespace platform::ui {
class Image;
}

namespace game::level {

class LevelScript;

class ParkingSpotColliderScript : public platform::Component {
 public:
  /// The fill ring ("ParkingFiller"), 0 empty to 1 full.
  platform::Ref<platform::ui::Image> parkingFiller;
  /// The ring's background (the ring's parent), shown while filling.
  platform::ObjectRef parkingFillerBg;
  /// Wheels counted inside, kept within 0 … 4 on leaving.
  int wheelColliderCount = 0;
  /// The ring is filling.
  bool fillSprite = false;
  /// "CautionTextImage": shown to wheels entering while the spot is disabled.
  platform::ObjectRef caution;
  /// "TurnAroundTextImage": shown to wheels entering with the car pointing the wrong way.
  platform::ObjectRef turnAround;
  /// "LevelCompleteCamera", the orbit camera used when there is no level script.
  platform::ObjectRef levelCompletCam;
  /// Receives ParkingSpotReached; may be absent.
  platform::Ref<LevelScript> levelScript;
  /// The spot's icon; may be absent.
  platform::ObjectRef destinationIcon;
  /// The spot counts wheels.
  bool isEnabled = true;
  /// Only wheels of a car pointing the spot's way count.
  bool isDirectionEnabled = false;

  void awake() override;
  void onEnable() override;
  void update() override;
  /// Settles a ring held through a level fail, one physics step after the fail is lifted.
  void fixedUpdate() override;
  void onTriggerEnter(platform::physics::Collider& other) override;
  void onTriggerStay(platform::physics::Collider& other) override;
  void onTriggerExit(platform::physics::Collider& other) override;

  /// The spot counts wheels from now on (the chain's last checkpoint has been passed).
  void EnableParkingSpot();
  /// Hides the spot's icon.
  void DisableSpotIcon();
  /// Waits 0.6 s, then silences the car, drops the main camera and starts the final scene
  /// (or the orbit camera).
  void ShowLevelCompleteCamera();

  /// How full the ring is, 0 … 1 (it may pass 1 in the frame before the spot is reached).
  float fill() const { return fill_; }

 private:
  bool behindCheckpointChain() const;
  void setFill(float amount);
  void reached();
  platform::Sequence levelCompleteCameraAfterPause();
  float fill_ = 0;
  RingHold ringHold_;
};

}  // namespace game::level
