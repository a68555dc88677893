#pragma once
// The in-level camera cycle on "Main Camera": chase (0), touch orbit (1), top (2), cockpit (3)
// and bonnet (4), advanced by "ChangeCamera" from the driver input's camera button and "c" key
// and from the pick-up spot. A camera that also carries a smooth camera rig (free ride) has a
// sixth view after the bonnet, the rig's (5), before the chase comes round again; the rig runs
// only while its view is shown. It also turns the pause and back keys (the "Pause" and "Menu
// Back" bindings, Escape among them) into pause and resume of the pause menu while the level
// runs. It does not read the camera key itself: the driver input already sends "ChangeCamera"
// for it, and a second reaction would skip a view.

#include "platform/core/Component.h"

namespace game::camera {

class CamSmoothFollowScript;
class CameraOrbitScript;
class RCCCameraOrbit;
class SmoothCameraAdvanced;
class TopViewCameraScript;

class CameraManager : public platform::Component {
 public:
  /// The pause menu's object (scene).
  platform::ObjectRef pauseDialog;
  /// Overlay shown only in the cockpit view (scene).
  platform::ObjectRef innerView;
  /// The car's decorations, hidden in the cockpit view (scene).
  platform::ObjectRef carDecorations;
  /// Parent of the control layouts: child 0 the buttons, child 1 the steering wheel (scene).
  platform::ObjectRef controls;
  /// The objective dialog; Escape does not pause while it is shown (scene).
  platform::ObjectRef objDialog;
  /// The cameras on this object, taken at start (the mouse orbit is added when missing).
  platform::Ref<RCCCameraOrbit> orbitScript;
  platform::Ref<CameraOrbitScript> touchOrbitScript;
  /// The car's markers "CockpitCamera", "BonnetCamera" and "WheelCamera" (the last unused).
  platform::ObjectRef cockpitCamera;
  platform::ObjectRef bonnetCamera;
  platform::ObjectRef wheelCamera;
  /// The chase and top-view cameras on this object, taken at start.
  platform::Ref<CamSmoothFollowScript> smoothFollow;
  platform::Ref<TopViewCameraScript> topViewCam;
  /// The smooth camera rig on this object, if it has one, taken at start: the sixth view.
  platform::Ref<SmoothCameraAdvanced> smoothRig;
  /// The steering-wheel layout was showing when the cockpit view was last entered.
  bool wasSteeringControl = false;
  /// Not used.
  float dist = 10;
  /// Not used.
  float height = 5;
  /// Current view: 0 chase, 1 touch orbit, 2 top, 3 cockpit, 4 bonnet, 5 the rig's (if any).
  int cameraChangeCount = 0;
  /// The car's root (the object tagged "Car").
  platform::ObjectRef target;

  /// Finds the car, its markers and the cameras; starts in the chase view.
  void start() override;
  /// The pause or back key pauses or resumes while the level runs.
  void update() override;

  /// Message "ChangeCamera": advances to the next view (after the last, back to the chase).
  void ChangeCamera();

 private:
  void setFieldOfView(float degrees);
  void enable(platform::Component* c, bool on);
  void setActive(const platform::ObjectRef& o, bool on);
  void attachTo(const platform::ObjectRef& marker);
  void detach();
  platform::SceneObject* layout(int index) const;
  int lastView() const;
};

}  // namespace game::camera
