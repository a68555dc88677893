#pragma once
// The story steps of a level: the pick-up scene (the car door opens, the bride or groom walks
// to the car, the next objective is shown and the parking spot opens) and the final scene at
// the parking spot (the couple walks off, then the level-complete dialog opens).

#include <string>

#include "platform/core/Component.h"

namespace game::level {

class ObjectiveDialogScript;

class LevelScript : public platform::Component {
 public:
  /// The camera that films the pick-up scene.
  platform::ObjectRef spotCam;
  /// A fade sheet, flashed (deactivated and reactivated) to replay its fade; may be absent.
  platform::ObjectRef sheet;
  /// The car door that swings open; may be absent.
  platform::ObjectRef carDoor;
  /// The figures that walk to the car at the pick-up spot; either may be absent.
  platform::ObjectRef bride, groom;
  /// The parking spot's object, hidden until the pick-up scene ends.
  platform::ObjectRef nextPickSpot;
  /// The objective dialog.
  platform::Ref<ObjectiveDialogScript> objDialog;
  /// The objective shown after the pick-up.
  std::string objText;
  /// The camera that films the final scene.
  platform::ObjectRef parkingCamera;
  /// The figures that walk away from the car at the parking spot; either may be absent.
  platform::ObjectRef parkingBride, parkingGroom;
  /// The level-complete dialog.
  platform::ObjectRef levelCompleteDialog;

  void start() override;
  /// A pick-up spot has filled: the pick-up scene after 0.15 s.
  void PickSpotReached();
  /// The parking spot filled 0.6 s ago: the final scene.
  void ParkingSpotReached();
  /// The pick-up scene, after `delay` seconds.
  void LevelAnimations(float delay);
  /// The final scene, after `delay` seconds.
  void LevelCompleteAnimations(float delay);

 private:
  platform::Sequence pickUpScene(float delay);
  platform::Sequence finalScene(float delay);
  void flashSheet();
};

}  // namespace game::level
