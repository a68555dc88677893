/*
 * Vehicle collisions become warnings and, from the third on, a failed level that plays out as a
 * chain of timed sequences. onCollisionEnter() counts, fail() records the impact,
 * hitPointSequence() stages the camera, and failDialogSequence() pictures the crash and opens one
 * of two dialogs. Flags in Constansts gate the counting. update() shares `targetPos`, `targetRot`
 * and `canLook` with the sequences: it works out the angles the crash camera later flies to.
 * ContinueFromCrash() restores the cameras, car and interface, then hands over to the timer that
 * ends the grace period.
 */
#include "game/level/CarCollisionDetectionScript.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/level/LevelFailScript.h"
#include "game/level/LevelLookups.h"
#include "game/level/SnapshotTaker.h"
#include "game/state/Constansts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace game::level {

using platform::tween::Ease;
using platform::tween::Tween;
using state::Constansts;

void CarCollisionDetectionScript::awake() {
  if (platform::SceneObject* cam = world().find("CarHitCamera")) {
    hitCamera = cam;
    cam->setActive(false);
  } else {
    platform::logWarning("CarCollisionDetectionScript: no \"CarHitCamera\"; a crash keeps the main camera");
  }
}

void CarCollisionDetectionScript::start() {
  platform::World& w = world();
  // An object that is not found leaves its reference empty, so later uses have to allow for that.
  screenShotScript = w.find("SnapShot");
  parkingPoint = w.find("Parking Point");
  gamePlayUI = w.find("GamePlay");
  mainCamera = mainCameraObject(w);
  if (!mainCamera)
    platform::logWarning("CarCollisionDetectionScript: no main camera; a crash keeps the view as it is");
  if (platform::SceneObject* holder = w.find("AdsManager"))
    adsManager = holder->getComponent<ads::AdsManager>();
}

void CarCollisionDetectionScript::update() {
  if (!canLook) return;
  if (platform::SceneObject* cam = hitCamera.get()) {
    cam->transform().lookAt(targetPos);
    // The angles are stored because the camera is moved away before they are needed; the flight in
    // hitPointSequence() ends at them.
    targetRot = cam->transform().eulerAngles();
  }
}

void CarCollisionDetectionScript::onCollisionEnter(const platform::physics::Collision& collision) {
  const platform::SceneObject* other = crashVehicle(collision);
  if (!other) return;
  // A completed level ignores them too: a car bumping the parked limousine must not fail it.
  if (Constansts::isLevelFail || Constansts::isNeutral || Constansts::isLevelComplete) return;
  ++hitCount;
  // The count survives a continue, so the next counted collision after one is at least the fourth
  // and fails the level at once, without new warnings.
  if (hitCount <= 2) {
    if (platform::audio::AudioSource* sound = hitAudio.get()) sound->play();
    if (platform::ui::Image* badge = hit.get()) {
      if (hitCount == 2) badge->sprite = hit2Spr;
      warn(badge->object());
    }
    return;
  }
  fail(collision, *other);
}

// The badge grows for 0.3 s, holds for 1 s and shrinks for 0.2 s. It ends at scale 0, so it is out
// of sight without being deactivated.
void CarCollisionDetectionScript::warn(platform::SceneObject& badge) {
  world()
      .tweens()
      .sequence()
      .then(Tween::scale(badge, platform::Vec3::one(), 0.3f).ease(Ease::OutElastic))
      .pause(1)
      .then(Tween::scale(badge, platform::Vec3::zero(), 0.2f))
      .start();
}

platform::Vec3 CarCollisionDetectionScript::besideImpact() const {
  // The side is the one on which the impact lies from the car: an impact at x 12 with the car at x
  // 10 gives 21.7. Equal x values take the negative side.
  float side = targetPos.x > transform().position().x ? 9.7f : -9.7f;
  return {targetPos.x + side, targetPos.y + 3.6f, targetPos.z};
}

void CarCollisionDetectionScript::fail(const platform::physics::Collision& collision,
                                       const platform::SceneObject& other) {
  // Raised before anything waits, so further collisions during the crash sequence are turned away
  // in onCollisionEnter() and cannot start a second one.
  Constansts::isLevelFail = true;
  platform::sendMessage(object(), "CarCrashed");
  // Without contact points `targetPos` keeps its previous value.
  if (!collision.contacts.empty()) targetPos = collision.contacts.front().point;
  // The camera is placed at its final spot first, so that update() computes `targetRot` as seen
  // from there; hitPointSequence() then moves it back to the start of its flight.
  if (platform::SceneObject* cam = hitCamera.get()) cam->transform().setPosition(besideImpact());
  if (other.name().find("building") != std::string::npos) isHitToBuilding = true;
  ShowHitPoint();
}

void CarCollisionDetectionScript::ShowHitPoint() { startSequence(hitPointSequence()); }

platform::Sequence CarCollisionDetectionScript::hitPointSequence() {
  // Meanwhile the frame step turns the crash camera from its new place toward the impact.
  co_await platform::waitSeconds(0.01);
  platform::World& w = world();
  // This fixes `targetRot`. Left on, update() would recompute it from the camera's next position
  // and keep turning the camera during the shake and the flight.
  canLook = false;
  platform::SceneObject* cam = hitCamera.get();
  platform::SceneObject* main = mainCamera.get();
  // The crash camera takes over the main camera's exact pose, so the switch itself causes no jump
  // in the view.
  if (cam && main) {
    cam->transform().setPosition(main->transform().position());
    cam->transform().setRotation(main->transform().rotation());
  }
  setActiveIf(main, false);
  if (cam) {
    cam->setActive(true);
    platform::sendMessage(*cam, "ShakeCamera");
  }
  setCarFrozen(w, true, "CarCollisionDetectionScript");
  setActiveIf(parkingPoint.get(), false);
  // The reference is replaced only when the lookup succeeds; ContinueFromCrash() uses it to show
  // the interface again.
  if (platform::SceneObject* ui = w.find("GamePlay")) gamePlayUI = ui;
  setActiveIf(gamePlayUI.get(), false);
  setActiveIf(w.find("Progressbar"), false);
  co_await platform::waitSeconds(0.7);

  // A building is too close to fly beside: the camera shakes where the main camera was.
  if (!isHitToBuilding && (cam = hitCamera.get())) {
    // Both tweens have a duration of 1 while the sequence waits only 0.7, so the dialog steps
    // begin as the camera is still easing to a stop.
    w.tweens().rotateEuler(*cam, targetRot, 1, platform::tween::Space::World).ease(Ease::OutExpo);
    w.tweens().move(*cam, besideImpact(), 1, platform::tween::Space::World).ease(Ease::OutExpo);
    co_await platform::waitSeconds(0.7);
  }
  setActiveIf(w.find("CrashTextImage"), false);
  ShowLevelFailDialog();
}

platform::SceneObject* CarCollisionDetectionScript::canvasChild(const char* name) const {
  platform::SceneObject* canvas = world().find("Canvas");
  platform::Transform* child = canvas ? canvas->transform().find(name) : nullptr;
  // A missing canvas and a missing child end in the same warning and a null result.
  if (!child) platform::logWarning("CarCollisionDetectionScript: no \"Canvas/{}\"", name);
  return child ? &child->object() : nullptr;
}

void CarCollisionDetectionScript::ShowLevelFailDialog() { startSequence(failDialogSequence()); }

platform::Sequence CarCollisionDetectionScript::failDialogSequence() {
  platform::World& w = world();
  // Held as a reference rather than a raw pointer because it is used again after the wait below.
  platform::ObjectRef failDialog = canvasChild("LevelFailDialog");
  LevelFailScript* failScript = failDialog ? failDialog->getComponent<LevelFailScript>() : nullptr;
  platform::SceneObject* service = screenShotScript.get();
  SnapshotTaker* snapshots = service ? findSnapshotTaker(*service) : nullptr;
  if (snapshots && failScript) {
    platform::input::Input& screen = w.input();
    // The snapshot runs as its own sequence beside this one. On level 7 the file name is
    // "/Level7Fail.png".
    startSequence(snapshots->TakeSnapshotAndUse(
        screen.screenWidth(), screen.screenHeight(), failScript->screenShot.get(),
        "/Level" + std::to_string(Constansts::levelNum) + "Fail.png"));
  } else {
    platform::logWarning(
        "CarCollisionDetectionScript: no snapshot service or fail dialog; the crash is not pictured");
  }
  // No dialog is opened until this has passed, which gives the snapshot time to picture the crash
  // before a dialog covers it.
  co_await platform::waitSeconds(0.2);

  bool offer = false;
  if (ads::AdsManager* ads = adsManager.get()) {
    offer = ads->IsVideoNetAdAvailabe();
  } else {
    platform::logWarning("CarCollisionDetectionScript: no ads manager; no continue offer");
  }
  // The offer dialog is looked up only when there is an offer, so its absence is not logged
  // otherwise.
  platform::SceneObject* next = offer ? canvasChild("WatchVideoDialog") : nullptr;
  // No offer to make (or no dialog to make it in): the level ends in the fail dialog.
  setActiveIf(next ? next : failDialog.get(), true);
}

void CarCollisionDetectionScript::ContinueFromCrash() {
  // Both flags change in the same call, before the car is released, so no collision is counted
  // between the failure and the grace period.
  Constansts::isLevelFail = false;
  Constansts::isNeutral = true;
  platform::sendMessage(object(), "RecoverCar");
  // Looking is switched on again so that update() can work out the angles for another crash.
  canLook = true;
  // fail() only ever sets this to true; without the reset, every later crash would skip the flight
  // beside the impact.
  isHitToBuilding = false;
  setActiveIf(mainCamera.get(), true);
  setActiveIf(hitCamera.get(), false);
  setCarFrozen(world(), false, "CarCollisionDetectionScript");
  setActiveIf(parkingPoint.get(), true);
  setActiveIf(gamePlayUI.get(), true);
  setActiveIf(canvasChild("CarRecoverTimer"), true);
  DismissNeutral();
}

void CarCollisionDetectionScript::DismissNeutral() { startSequence(dismissNeutralSequence()); }

platform::Sequence CarCollisionDetectionScript::dismissNeutralSequence() {
  // The timer display and the protection end together: collisions count again as soon as
  // `isNeutral` falls.
  co_await platform::waitSeconds(5);
  setActiveIf(canvasChild("CarRecoverTimer"), false);
  Constansts::isNeutral = false;
}

LIMO_COMPONENT(CarCollisionDetectionScript) {
  // The references that start() looks up are not registered here; the fields listed include the
  // crash state and the parts of the hit warning.
  type.field("hitCamera", &CarCollisionDetectionScript::hitCamera)
      .field("canLook", &CarCollisionDetectionScript::canLook)
      .field("targetPos", &CarCollisionDetectionScript::targetPos)
      .field("targetRot", &CarCollisionDetectionScript::targetRot)
      .field("hit", &CarCollisionDetectionScript::hit)
      .field("hit2Spr", &CarCollisionDetectionScript::hit2Spr)
      .field("hitAudio", &CarCollisionDetectionScript::hitAudio)
      .field("isHitToBuilding", &CarCollisionDetectionScript::isHitToBuilding)
      .field("hitCount", &CarCollisionDetectionScript::hitCount)
      .op("ShowHitPoint", &CarCollisionDetectionScript::ShowHitPoint)
      .op("ShowLevelFailDialog", &CarCollisionDetectionScript::ShowLevelFailDialog)
      .op("ContinueFromCrash", &CarCollisionDetectionScript::ContinueFromCrash)
      .op("DismissNeutral", &CarCollisionDetectionScript::DismissNeutral);
}

}  // namespace game::level
