/*
 * Shows a car through one of several child cameras, in place of the main camera, while the car is
 * within distanceLimit. At start the children are gathered into parallel lists; each update then
 * either tracks the car or releases the picture to the main camera. When RCCCamManager sits on the
 * main camera, its current view decides between the two, and losing the car sends it back to the
 * chase view.
 */
#include "game/camera/RCCMainFixedCam.h"

#include "game/camera/CameraAngles.h"
#include "game/camera/RCCCamManager.h"
#include "game/camera/RCCChildFixedCam.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace game::camera {

namespace {
void enable(platform::Component* c, bool on) {
  // Calls setEnabled only on a real change, because the show methods run for each camera on every
  // frame.
  if (c && c->enabled() != on) c->setEnabled(on);
}
}  // namespace

void RCCMainFixedCam::start() {
  cams.clear();
  listeners.clear();
  childCams.clear();
  for (platform::Transform* child : transform().children()) {
    auto* cam = child->object().getComponent<platform::render::Camera>();
    if (!cam) continue;
    cams.emplace_back(cam);
    // A missing listener or child script is stored as an empty entry, so that index i means the
    // same child in all three lists.
    listeners.emplace_back(child->object().getComponent<platform::audio::AudioListener>());
    childCams.emplace_back(child->object().getComponent<RCCChildFixedCam>());
  }
  if (platform::render::Camera* main = mainCamera.get()) {
    switcher = main->getComponent<RCCCamManager>();
    mainListener = main->getComponent<platform::audio::AudioListener>();
  }
  distances.assign(cams.size(), 0);
  for (size_t i = 0; i < cams.size(); ++i) {
    showChild(i, false);
    if (RCCChildFixedCam* c = childCams[i].get()) c->player = player;
  }
}

void RCCMainFixedCam::Act() {
  for (auto& ref : childCams)
    if (RCCChildFixedCam* c = ref.get()) {
      // Switches the look-at scripts off for now; if tracking is on, the next update enables the
      // one for the camera it shows.
      c->setEnabled(false);
      c->player = player;
    }
}

void RCCMainFixedCam::update() {
  if (tracking()) {
    track(world().time().deltaTime());
  } else {
    release();
  }
  // Passes on a player that was replaced after start.
  for (auto& ref : childCams)
    if (RCCChildFixedCam* c = ref.get(); c && !(c->player == player)) c->player = player;
}

bool RCCMainFixedCam::tracking() const {
  if (!canTrackNow) return false;
  // A switcher makes the trackside cameras one of its views: they take over only in that one.
  RCCCamManager* s = switcher.get();
  // With no switcher on the main camera, canTrackNow alone decides.
  return !s || s->cameraChangeCount == RCCCamManager::kTrackside;
}

void RCCMainFixedCam::track(float dt) {
  platform::SceneObject* car = player.get();
  if (!car) {
    release();
    return;
  }
  platform::Vec3 carPos = car->transform().position();
  totalActiveCams = 0;
  for (size_t i = 0; i < cams.size(); ++i) {
    platform::render::Camera* cam = cams[i].get();
    if (!cam) continue;
    float d = platform::distance(cam->transform().position(), carPos);
    distances[i] = d;
    // The first child in range wins, not the nearest: with a limit of 50 and distances 60, 40 and
    // 30, the second is shown and the third stays off. Cameras not shown also lose the rotation
    // they gained from looking at the car.
    if (d > distanceLimit || totalActiveCams > 0) {
      showChild(i, false);
      cam->transform().setLocalRotation(platform::Quat::identity());
      continue;
    }
    showChild(i, true);
    // Zooms in as the car gets farther away and reaches minimumFOV at half the limit: with a limit
    // of 50, 12.5 m lies midway between the two values and 25 m or more gives the minimum.
    float wanted = lerpClamped(maximumFOV, minimumFOV, 2 * d / distanceLimit);
    cam->fieldOfView = lerpClamped(cam->fieldOfView, wanted, 2 * dt);
    showMain(false);
    ++totalActiveCams;
  }
  if (totalActiveCams == 0) {
    showMain(true);
    // This sets the switcher's view to chase, so tracking() is false from the next update until
    // the trackside view is chosen again.
    if (RCCCamManager* s = switcher.get()) s->ShowChaseView();
  }
}

void RCCMainFixedCam::release() {
  showMain(true);
  for (size_t i = 0; i < cams.size(); ++i) showChild(i, false);
  totalActiveCams = 0;
}

// The index must be below cams.size(); empty references are passed as null and skipped by enable.
void RCCMainFixedCam::showChild(size_t i, bool on) {
  enable(cams[i].get(), on);
  enable(listeners[i].get(), on);
  enable(childCams[i].get(), on);
}

// Camera and listener switch together, so the sound is heard from where the picture is taken.
void RCCMainFixedCam::showMain(bool on) {
  enable(mainCamera.get(), on);
  enable(mainListener.get(), on);
}

LIMO_COMPONENT(RCCMainFixedCam) {
  type.field("player", &RCCMainFixedCam::player)
      .field("mainCamera", &RCCMainFixedCam::mainCamera)
      .field("canTrackNow", &RCCMainFixedCam::canTrackNow)
      .field("distanceLimit", &RCCMainFixedCam::distanceLimit)
      .field("minimumFOV", &RCCMainFixedCam::minimumFOV)
      .field("maximumFOV", &RCCMainFixedCam::maximumFOV)
      .field("drawGizmos", &RCCMainFixedCam::drawGizmos)
      .field("totalActiveCams", &RCCMainFixedCam::totalActiveCams)
      .op("Act", &RCCMainFixedCam::Act)
      .check([](const RCCMainFixedCam& m) {
        // track() divides by distanceLimit, so zero must be ruled out here.
        return m.distanceLimit > 0 ? std::string() : std::string("distanceLimit must be above 0");
      });
}

}  // namespace game::camera
