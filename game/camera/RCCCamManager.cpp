/*
 * Switches the main camera between five views by enabling or disabling the chase and orbit
 * components and by parenting the camera to a marker on the car. Key presses and messages both end
 * in ChangeCamera, which steps cameraChangeCount until setUpView accepts a view. That counter is
 * shared state: RCCMainFixedCam reads it to learn whether the trackside view is on, and calls
 * ShowChaseView when no trackside camera reaches the car.
 */
#include "game/camera/RCCCamManager.h"

#include "game/camera/RCCCameraOrbit.h"
#include "game/camera/RCCCarCamera.h"
#include "game/camera/RCCCarCameraConfig.h"
#include "game/camera/RCCCockpitCamera.h"
#include "game/camera/RCCWheelCamera.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace game::camera {

namespace {
constexpr float kMarkerFieldOfView = 60;
}

void RCCCamManager::start() {
  cameraChangeCount = kChase;
  carCamera = getComponent<RCCCarCamera>();
  // The chase camera also hands over its car at its own start, which may come after this one.
  if (RCCCarCamera* chase = carCamera.get(); chase && chase->playerCar) target = chase->playerCar;
  // An orbit component is added when missing, so setUpView has one to switch even if the scene
  // placed none.
  RCCCameraOrbit* orbit = getComponent<RCCCameraOrbit>();
  if (!orbit) orbit = &object().addComponent<RCCCameraOrbit>();
  orbitScript = orbit;
}

void RCCCamManager::update() {
  if (world().input().getButtonDown("Camera")) ChangeCamera();
}

void RCCCamManager::ChangeCameraMessage() {
  if (world().input().getButtonDown("Camera")) return;
  ChangeCamera();
}

void RCCCamManager::ChangeCamera() {
  // At most one turn: the chase view always sets up, so the loop ends there.
  for (int tries = 0; tries < kViewCount; ++tries) {
    if (!target) return;
    // The counter moves before the view is tried, so refused views are stepped over: from
    // trackside (2) with a car that has no markers, 3 and 4 fail and the loop stops at 0.
    cameraChangeCount = (cameraChangeCount + 1) % kViewCount;
    if (setUpView(cameraChangeCount)) return;
  }
}

void RCCCamManager::ShowChaseView() {
  cameraChangeCount = kChase;
  setUpView(kChase);
}

// Returns false when the view cannot be shown, and in that case leaves the enabled cameras and the
// parent as they were. The car's distances and the marker references are refreshed before that
// decision, so even a refused view updates them.
bool RCCCamManager::setUpView(int view) {
  platform::SceneObject* car = target.get();
  if (!car) return false;
  RCCCarCamera* chase = carCamera.get();
  // A car without a config keeps the `dist` and `height` already held here, which may come from
  // the scene or from an earlier car.
  if (auto* config = car->getComponent<RCCCarCameraConfig>()) {
    dist = config->distance;
    height = config->height;
    if (chase) {
      chase->distance = dist;
      chase->height = height;
    }
  }
  RCCCameraOrbit* orbit = orbitScript.get();
  if (useOrbitCamera && orbit) {
    orbit->target = target;
    orbit->distance = dist;
  }
  // Looked up afresh because `target` may have changed since the last switch; either result may be
  // null.
  cockpitCamera = car->getComponentInChildren<RCCCockpitCamera>();
  wheelCamera = car->getComponentInChildren<RCCWheelCamera>();

  switch (view) {
    case kChase:
      enable(orbit, false);
      enable(chase, true);
      detach();
      return true;
    case kOrbit:
      if (!useOrbitCamera) return false;
      enable(orbit, true);
      enable(chase, false);
      detach();
      return true;
    case kTrackside:
      if (!useFixedCamera) return false;
      // With both drivers off the main camera stays put until RCCMainFixedCam sees kTrackside in
      // cameraChangeCount and takes over.
      enable(orbit, false);
      enable(chase, false);
      detach();
      return true;
    case kCockpit:
    case kWheel: {
      platform::Component* marker =
          view == kCockpit ? static_cast<platform::Component*>(cockpitCamera.get()) : wheelCamera.get();
      if (!marker) return false;
      enable(orbit, false);
      enable(chase, false);
      attachTo(marker);
      return true;
    }
    default:
      return false;
  }
}

void RCCCamManager::enable(platform::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

void RCCCamManager::detach() { transform().setParent(nullptr, true); }

// Needs a non-null `target`, which setUpView has checked before it calls this.
void RCCCamManager::attachTo(platform::Component* marker) {
  platform::Transform& car = target.get()->transform();
  transform().setParent(&car, false);
  // The marker's pose on the car, also when it sits deeper than a direct child.
  const platform::Transform& m = marker->transform();
  // Goes through world space: the marker's world pose is expressed relative to the car, because
  // the camera is parented to the car and not to the marker.
  transform().setLocalPosition(car.inverseTransformPoint(m.position()));
  transform().setLocalRotation(car.rotation().inverse() * m.rotation());
  // The chase camera, which writes the field of view from the speed, has just been disabled, so
  // this value stays.
  if (auto* cam = getComponent<platform::render::Camera>()) cam->fieldOfView = kMarkerFieldOfView;
}

LIMO_COMPONENT(RCCCamManager) {
  type.field("useOrbitCamera", &RCCCamManager::useOrbitCamera)
      .field("useFixedCamera", &RCCCamManager::useFixedCamera)
      .field("dist", &RCCCamManager::dist)
      .field("height", &RCCCamManager::height)
      .field("cameraChangeCount", &RCCCamManager::cameraChangeCount)
      .field("target", &RCCCamManager::target)
      .op("ChangeCamera", &RCCCamManager::ChangeCameraMessage)
      .op("ShowChaseView", &RCCCamManager::ShowChaseView);
}

}  // namespace game::camera
