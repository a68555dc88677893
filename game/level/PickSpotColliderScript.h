#pragma once
// A pick-up spot. With all four wheels inside (and, where it asks, the car pointing its way)
// the on-screen ring fills at 0.35 per second (about 2.9 s); full, the spot freezes the car,
// hides its marking, arrow, icon and the game interface, and hands over to the level script's
// pick-up scene, which later releases the car and opens the next spot. Any wheel leaving
// empties the ring, except while the level has failed: then the ring holds until a continue
// shows whether the wheels are back. Once reached it ignores everything.

#include "game/level/SpotRules.h"
#include "platform/core/Component.h"

namespace platform::ui {
class Image;
}

namespace game::level {

class LevelScript;

class PickSpotColliderScript : public platform::Component {
 public:
  /// The game interface; has a child "Car Inside" (the cockpit view's overlay).
  platform::ObjectRef gameplayUI;
  /// The fill ring, 0 empty to 1 full.
  platform::Ref<platform::ui::Image> parkingFiller;
  /// The ring's background, shown while filling.
  platform::ObjectRef parkingFillerBg;
  /// Only wheels of a car pointing the spot's way count.
  bool isDirectionEnabled = false;
  /// Shown to wheels entering while the spot is disabled.
  platform::ObjectRef caution;
  /// Shown to wheels entering with the car pointing the wrong way.
  platform::ObjectRef turnAround;
  /// Receives PickSpotReached.
  platform::Ref<LevelScript> levelScript;
  /// The spot's icon; may be absent.
  platform::ObjectRef destinationIcon;
  /// Wheels counted inside, kept within 0 … 4 on leaving.
  int wheelColliderCount = 0;
  /// The ring is filling.
  bool fillSprite = false;
  /// The spot counts wheels; only EnableParkingSpot writes it.
  bool isEnabled = true;
  /// The spot has been reached.
  bool isOnSpot = false;
  /// The direction arrow found when the spot is reached.
  platform::ObjectRef arrow;

  void start() override;
  void update() override;
  /// Settles a ring held through a level fail, one physics step after the fail is lifted.
  void fixedUpdate() override;
  void onTriggerEnter(platform::physics::Collider& other) override;
  void onTriggerStay(platform::physics::Collider& other) override;
  void onTriggerExit(platform::physics::Collider& other) override;

  /// The spot counts wheels from now on.
  void EnableParkingSpot();
  /// The ring is full: hides arrow, interface and icon, starts the pick-up scene and
  /// deactivates the spot.
  void SpotReached();

  /// How full the ring is, 0 … 1 (it may pass 1 in the frame before the spot is reached).
  float fill() const { return fill_; }

 private:
  void setFill(float amount);
  void reached();
  float fill_ = 0;
  RingHold ringHold_;
};

}  // namespace game::level
