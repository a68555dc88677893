/*
 * Cycles the level camera through its views and links the pause and back keys to the pause menu.
 * start looks up the car, its markers and the camera components on the same object, and the rest
 * works from those references. ChangeCamera moves cameraChangeCount one step and switches
 * components on and off so that the new view's script, or a fixed pose on the car, places the
 * camera. The cases rely on being reached in order: some undo only what the view just before them
 * set up. update deals with pausing and does not touch the view.
 */
#include "game/camera/CameraManager.h"

#include "game/camera/CamSmoothFollowScript.h"
#include "game/camera/CameraOrbitScript.h"
#include "game/camera/CarMarkers.h"
#include "game/camera/RCCCameraOrbit.h"
#include "game/camera/SmoothCameraAdvanced.h"
#include "game/camera/TopViewCameraScript.h"
#include "game/menus/BackKeyOwner.h"
#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace game::camera {

namespace {
// Degrees, set on entering the touch orbit, cockpit and bonnet views. The other branches of
// ChangeCamera leave the camera's current value alone.
constexpr float kViewFieldOfView = 60;
}

// Without a car, target stays null, and ChangeCamera then returns at once, so the camera stays in
// the chase view. The component references may also be null, which is why the switching goes
// through the null-tolerant enable.
void CameraManager::start() {
  cameraChangeCount = 0;
  platform::SceneObject* car = findCar(world(), "CameraManager");
  target = car;

  RCCCameraOrbit* orbit = getComponent<RCCCameraOrbit>();
  if (!orbit) orbit = &object().addComponent<RCCCameraOrbit>();
  orbitScript = orbit;
  touchOrbitScript = getComponent<CameraOrbitScript>();
  smoothFollow = getComponent<CamSmoothFollowScript>();
  topViewCam = getComponent<TopViewCameraScript>();
  smoothRig = getComponent<SmoothCameraAdvanced>();
  // The rig waits for its view; a rig left on would move the camera under every other view.
  enable(smoothRig.get(), false);

  if (CamSmoothFollowScript* follow = smoothFollow.get()) {
    follow->target = target;
    follow->setEnabled(true);
  } else {
    platform::logWarning("CameraManager on \"{}\": no chase camera (CamSmoothFollowScript) on it",
                         object().name());
  }

  if (car) {
    // A missing marker costs one warning and gives null. The view that wanted it still attaches
    // the camera to the car, but takes no pose from a marker.
    auto marker = [&](const char* name) -> platform::SceneObject* {
      platform::Transform* t = car->transform().find(name);
      if (!t) platform::logWarning("CameraManager: the car \"{}\" has no child \"{}\"", car->name(), name);
      return t ? &t->object() : nullptr;
    };
    cockpitCamera = marker("CockpitCamera");
    wheelCamera = marker("WheelCamera");
    bonnetCamera = marker("BonnetCamera");
  }
}

// Acts on the press only. The menu's active state decides the direction: inactive means open it,
// active means ask it to resume. Once the level has failed or is complete, neither happens.
void CameraManager::update() {
  // The pause key, or the back key as the system's back button would press it.
  const platform::input::Input& in = world().input();
  if (!in.getButtonDown("Pause") && !in.getButtonDown("Menu Back")) return;
  // A screen over the pause menu (the options, the controls card) takes the back key itself.
  if (menus::BackKeyOwner::anyOpen(world())) return;
  platform::SceneObject* pause = pauseDialog.get();
  if (!pause) {
    platform::logWarning("CameraManager: no pause menu to open or close");
    return;
  }
  bool levelOver = state::Constansts::isLevelFail || state::Constansts::isLevelComplete;
  if (!pause->activeInHierarchy()) {
    platform::SceneObject* objective = objDialog.get();
    // An unset dialog counts as not shown. It holds back only the opening of the menu, not the
    // resume below.
    bool objectiveShown = objective && objective->activeInHierarchy();
    if (!levelOver && !objectiveShown) {
      pause->setActive(true);
      platform::sendMessage(*pause, "PauseClicked");
    }
    return;
  }
  // The menu is not deactivated here; closing it is left to whatever handles the message.
  if (!levelOver) platform::sendMessage(*pause, "ResumeClicked");
}

void CameraManager::ChangeCamera() {
  if (!target) return;
  // With a smooth rig the last view is 5, so the count runs 0 to 5 and then returns to 0. Without
  // one it wraps after 4, and case 5 is not reached by stepping.
  if (cameraChangeCount >= lastView()) {
    // Back to the chase view. The field of view, the overlay and the control layout stay as
    // the bonnet view left them.
    cameraChangeCount = 0;
    enable(smoothRig.get(), false);
    enable(orbitScript.get(), false);
    enable(touchOrbitScript.get(), false);
    enable(smoothFollow.get(), true);
    detach();
    return;
  }
  ++cameraChangeCount;
  // The count is at least 1 here, since 0 is handled by the wrap above.
  switch (cameraChangeCount) {
    case 1:  // touch orbit, round the car's root
      if (CameraOrbitScript* touchOrbit = touchOrbitScript.get()) {
        touchOrbit->setEnabled(true);
        touchOrbit->target = target;
      }
      enable(orbitScript.get(), false);
      enable(smoothFollow.get(), false);
      detach();
      setFieldOfView(kViewFieldOfView);
      break;
    case 2:  // top view
      enable(orbitScript.get(), false);
      enable(touchOrbitScript.get(), false);
      enable(smoothFollow.get(), false);
      detach();
      enable(topViewCam.get(), true);
      break;
    case 3: {  // cockpit: always with the steering wheel layout
      enable(orbitScript.get(), false);
      enable(touchOrbitScript.get(), false);
      // The cycle comes here straight from the top view, so this is where that camera is stopped.
      // The later views and the wrap to the chase do not switch it off themselves.
      enable(topViewCam.get(), false);
      enable(smoothFollow.get(), false);
      attachTo(cockpitCamera);
      setFieldOfView(kViewFieldOfView);
      setActive(innerView, true);
      platform::SceneObject* buttons = layout(0);
      platform::SceneObject* wheel = layout(1);
      // Read before the layouts are switched below; afterwards the wheel would be active whatever
      // the player had chosen. With no wheel layout it is false.
      wasSteeringControl = wheel && wheel->activeSelf();
      if (buttons) buttons->setActive(false);
      if (wheel) wheel->setActive(true);
      setActive(carDecorations, false);
      break;
    }
    case 5:  // the smooth rig, off the car: it places the camera itself
      enable(orbitScript.get(), false);
      enable(touchOrbitScript.get(), false);
      enable(smoothFollow.get(), false);
      // The bonnet view left the camera a child of the car. Still attached, it would be carried
      // along by the car while the rig places it.
      detach();
      enable(smoothRig.get(), true);
      break;
    default: {  // 4, bonnet: the layout the player had before the cockpit
      enable(orbitScript.get(), false);
      enable(touchOrbitScript.get(), false);
      enable(smoothFollow.get(), false);
      setActive(innerView, false);
      // If the buttons were showing on entering the cockpit, the flag is false: the buttons return
      // and the wheel is hidden. If the wheel was showing, the flag is true and the cockpit's
      // layout is already the right one.
      if (!wasSteeringControl) {
        if (platform::SceneObject* buttons = layout(0)) buttons->setActive(true);
        if (platform::SceneObject* wheel = layout(1)) wheel->setActive(false);
      }
      setActive(carDecorations, true);
      attachTo(bonnetCamera);
      setFieldOfView(kViewFieldOfView);
      break;
    }
  }
}

void CameraManager::setFieldOfView(float degrees) {
  if (auto* cam = getComponent<platform::render::Camera>()) cam->fieldOfView = degrees;
}

void CameraManager::enable(platform::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

void CameraManager::setActive(const platform::ObjectRef& o, bool on) {
  if (platform::SceneObject* obj = o.get()) obj->setActive(on);
}

// The markers are looked up as children of the car, so once the camera has the same parent, a
// marker's local pose can be copied over unchanged. The parent must be set first for those local
// values to mean the same place.
void CameraManager::attachTo(const platform::ObjectRef& marker) {
  platform::SceneObject* car = target.get();
  if (!car) return;
  transform().setParent(&car->transform(), false);
  if (platform::SceneObject* m = marker.get()) {
    transform().setLocalPosition(m->transform().localPosition());
    transform().setLocalRotation(m->transform().localRotation());
  }
}

void CameraManager::detach() { transform().setParent(nullptr, true); }

// ChangeCamera compares against this, so the rig's presence alone decides whether the cycle has
// five views or six.
int CameraManager::lastView() const { return smoothRig ? 5 : 4; }

// Null when the controls parent is unset or has too few children: with a single child, index 1
// gives null. Callers check for that before switching a layout.
platform::SceneObject* CameraManager::layout(int index) const {
  platform::SceneObject* parent = controls.get();
  if (!parent || parent->transform().childCount() <= index) return nullptr;
  return &parent->transform().child(index).object();
}

LIMO_COMPONENT(CameraManager) {
  type.field("pauseDialog", &CameraManager::pauseDialog)
      .field("innerView", &CameraManager::innerView)
      .field("carDecorations", &CameraManager::carDecorations)
      .field("controls", &CameraManager::controls)
      .field("objDialog", &CameraManager::objDialog)
      .field("dist", &CameraManager::dist)
      .field("height", &CameraManager::height)
      .op("ChangeCamera", &CameraManager::ChangeCamera);
}

}  // namespace game::camera
