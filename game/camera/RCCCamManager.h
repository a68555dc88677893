#pragma once
// The camera switcher of the test scenes, on the main camera: the camera key ("Camera", C by default) cycles
// the chase (0), orbit (1), trackside (2), cockpit (3) and wheel (4) views. A view that is switched off or
// has nothing to show is skipped: the orbit and trackside views only when the scene enables them, the cockpit
// and wheel views only when the car carries their markers. So a scene with none of those toggles from the
// chase view to the chase view.
//
// The trackside view hands the picture to the trackside cameras (RCCMainFixedCam): while it is
// on they take over when the car comes within reach of one, and when the car is within reach of
// none the switcher goes back to the chase view.

#include "platform/core/Component.h"

namespace game::camera {

class RCCCarCamera;
class RCCCameraOrbit;
class RCCCockpitCamera;
class RCCWheelCamera;

class RCCCamManager : public platform::Component {
 public:
  /// The views, in the order the camera key cycles them.
  enum View { kChase = 0, kOrbit = 1, kTrackside = 2, kCockpit = 3, kWheel = 4, kViewCount = 5 };

  /// The chase camera on this object, taken at start.
  platform::Ref<RCCCarCamera> carCamera;
  /// The mouse orbit on this object, taken at start (added when missing).
  platform::Ref<RCCCameraOrbit> orbitScript;
  /// The car's markers, looked up at every view change.
  platform::Ref<RCCCockpitCamera> cockpitCamera;
  platform::Ref<RCCWheelCamera> wheelCamera;
  /// Whether the orbit and the trackside views are in the cycle (scene).
  bool useOrbitCamera = false;
  bool useFixedCamera = false;
  /// Orbit distance, and the chase distance and height a car's RCCCarCameraConfig gives, metres.
  float dist = 10;
  float height = 5;
  /// Current view (View).
  int cameraChangeCount = 0;
  /// The car (the chase camera's car).
  platform::ObjectRef target;

  /// Starts in the chase view; finds the chase camera, its car and the orbit.
  void start() override;
  /// The camera key went down: the next view.
  void update() override;

  /// Advances to the next view that can be shown (the chase view always can). Nothing without
  /// a car.
  void ChangeCamera();
  /// Message "ChangeCamera" (the driver input's camera button, which also sends it for the
  /// camera key): the next view, unless that key went down this frame, which update() steps for already.
  void ChangeCameraMessage();
  /// Back to the chase view: the trackside cameras call it when the car is out of their reach.
  void ShowChaseView();

 private:
  bool setUpView(int view);
  void enable(platform::Component* c, bool on);
  void detach();
  void attachTo(platform::Component* marker);
};

}  // namespace game::camera
