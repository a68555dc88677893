/*
 * Detects the car parked on the spot and ends the level. Trigger events keep the wheel count; with
 * four wheels in, the filling is switched on and update advances it until the spot counts as
 * reached. That sets the shared isLevelComplete flag, freezes the car and, after a pause, hands
 * over to the level script or, without one, to the end camera. The ring image only displays the
 * progress, which is kept in this component, so the level can also end without a ring.
 */
#include "game/level/ParkingSpotColliderScript.h"

#include <algorithm>

#include "game/level/CheckPointsScript.h"
#include "game/level/LevelLookups.h"
#include "game/level/LevelScript.h"
#include "game/level/SpotRules.h"
#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace game::level {

using state::Constansts;

namespace {
// At 0.5 per second a fill from 0 to 1 takes 2 s.
constexpr float kFillPerSecond = 0.5f;
}

void ParkingSpotColliderScript::awake() {
  platform::World& w = world();
  // Looked up hidden or not: a spot that wakes after another spot hid the ring still finds it.
  if (platform::SceneObject* filler = findAnyByName(w, "ParkingFiller")) {
    parkingFiller = filler->getComponent<platform::ui::Image>();
    // The ring's parent is what gets shown and hidden, and the ring goes with it.
    if (platform::Transform* bg = filler->transform().parent()) parkingFillerBg = &bg->object();
  } else {
    platform::logWarning("ParkingSpotColliderScript: no \"ParkingFiller\"; the spot fills without a ring");
  }
  setActiveIf(parkingFillerBg.get(), false);
  caution = findAnyByName(w, "CautionTextImage");
  setActiveIf(caution.get(), false);
  turnAround = findAnyByName(w, "TurnAroundTextImage");
  setActiveIf(turnAround.get(), false);
  // Behind a chain the spot waits for the last checkpoint; elsewhere it is open from the start.
  isEnabled = !behindCheckpointChain();
}

// Looks two levels up, at the siblings of this spot's parent. A spot without a grandparent has no
// such siblings and counts as open.
bool ParkingSpotColliderScript::behindCheckpointChain() const {
  // The layout: chain and "Parking Point" (this spot's parent) share a parent.
  const platform::Transform* point = transform().parent();
  const platform::Transform* level = point ? point->parent() : nullptr;
  if (!level) return false;
  for (const platform::Transform* sibling : level->children()) {
    if (sibling == point) continue;
    // An empty chain has no last checkpoint to wait for, so it doesn't hold the spot back.
    if (sibling->object().getComponent<CheckPointsScript>() && sibling->childCount() > 0) return true;
  }
  return false;
}

void ParkingSpotColliderScript::onEnable() {
  if (platform::SceneObject* cam = world().find("LevelCompleteCamera")) {
    levelCompletCam = cam;
    // Kept off until the level ends; the reference is stored first because a hidden object is no
    // longer found by the plain search.
    cam->setActive(false);
  } else if (!levelCompletCam) {
    // Hidden already (by an earlier spot, or in the scene file): still the one to use.
    levelCompletCam = findAnyByName(world(), "LevelCompleteCamera");
  }
  setActiveIf(destinationIcon.get(), true);
}

void ParkingSpotColliderScript::DisableSpotIcon() { setActiveIf(destinationIcon.get(), false); }

// Lifts the wait that awake imposes on a spot behind a checkpoint chain.
void ParkingSpotColliderScript::EnableParkingSpot() { isEnabled = true; }

void ParkingSpotColliderScript::onTriggerEnter(platform::physics::Collider& other) {
  countWheelIn(*this, other);
}

// The ring is emptied at once only if countWheelOut says so; otherwise fixedUpdate can still do it
// when ringHold_ settles.
void ParkingSpotColliderScript::onTriggerExit(platform::physics::Collider& other) {
  if (countWheelOut(*this, other, ringHold_)) setFill(0);
}

void ParkingSpotColliderScript::onTriggerStay(platform::physics::Collider& /*other*/) {
  // Exactly four wheels are needed: a count of 3 starts nothing. The level-complete test keeps a
  // car still standing on the spot from showing the ring again after the end.
  if (wheelColliderCount == 4 && !Constansts::isLevelComplete) {
    fillSprite = true;
    setActiveIf(parkingFillerBg.get(), true);
  }
}

// Settled in the physics step with the current wheel count; when the hold ends, the progress is
// lost and the ring disappears.
void ParkingSpotColliderScript::fixedUpdate() {
  if (ringHold_.settle(wheelColliderCount)) {
    setFill(0);
    setActiveIf(parkingFillerBg.get(), false);
  }
}

// At 60 frames per second each frame adds about 0.0083, so some 120 frames fill the ring. Once
// either flag is set the progress stands still.
void ParkingSpotColliderScript::update() {
  if (Constansts::isLevelComplete || Constansts::isLevelFail || !fillSprite) return;
  // Tested before adding: the ring completes on the frame after it has reached 1.
  if (fill_ < 1) {
    setFill(fill_ + world().time().deltaTime() * kFillPerSecond);
  } else {
    reached();
  }
}

void ParkingSpotColliderScript::setFill(float amount) {
  // Kept here as well: the ring is shared with the pick-up spot and may be missing.
  fill_ = amount;
  if (platform::ui::Image* ring = parkingFiller.get()) ring->fillAmount = amount;
}

void ParkingSpotColliderScript::reached() {
  // Set first: from here on update returns early, so the end of the level runs once, and
  // onTriggerStay leaves the ring alone.
  Constansts::isLevelComplete = true;
  setFill(0);
  setCarFrozen(world(), true, "ParkingSpotColliderScript");
  // Both lookups happen at this moment, and an object that isn't found is skipped without a
  // warning.
  setActiveIf(world().find("GamePlay"), false);
  setActiveIf(world().find("Progressbar"), false);
  ShowLevelCompleteCamera();
}

void ParkingSpotColliderScript::ShowLevelCompleteCamera() { startSequence(levelCompleteCameraAfterPause()); }

platform::Sequence ParkingSpotColliderScript::levelCompleteCameraAfterPause() {
  // The frozen car stays in the main camera's view for 0.6 s before the picture changes.
  co_await platform::waitSeconds(0.6);
  platform::World& w = world();
  if (platform::SceneObject* car = playerCar(w)) {
    if (platform::Transform* sounds = car->transform().find("Sounds")) sounds->object().setActive(false);
  }
  // The main camera is looked up and put away before an end camera is switched on;
  // mainCameraObject can fall back to the first active camera, which might then be the wrong one.
  if (platform::SceneObject* cam = mainCameraObject(w)) {
    cam->setActive(false);
  } else {
    platform::logWarning("ParkingSpotColliderScript: no main camera to put away");
  }
  // A level script takes precedence and films the ending with its own camera, so levelCompletCam
  // is activated only when there is no script.
  if (LevelScript* script = levelScript.get()) {
    script->ParkingSpotReached();
  } else if (platform::SceneObject* cam = levelCompletCam.get()) {
    cam->setActive(true);
  } else {
    platform::logWarning(
        "ParkingSpotColliderScript: no level script and no \"LevelCompleteCamera\" to end the level");
  }
  // The ring was emptied in reached but may have stayed visible during the pause; it is removed
  // here whichever way the level ended.
  setActiveIf(parkingFillerBg.get(), false);
}

// The progress in fill_ and the hold in ringHold_ aren't registered; they are working state of a
// running level.
LIMO_COMPONENT(ParkingSpotColliderScript) {
  type.field("parkingFiller", &ParkingSpotColliderScript::parkingFiller)
      .field("parkingFillerBg", &ParkingSpotColliderScript::parkingFillerBg)
      .field("wheelColliderCount", &ParkingSpotColliderScript::wheelColliderCount)
      .field("fillSprite", &ParkingSpotColliderScript::fillSprite)
      .field("caution", &ParkingSpotColliderScript::caution)
      .field("turnAround", &ParkingSpotColliderScript::turnAround)
      .field("levelCompletCam", &ParkingSpotColliderScript::levelCompletCam)
      .field("levelScript", &ParkingSpotColliderScript::levelScript)
      .field("destinationIcon", &ParkingSpotColliderScript::destinationIcon)
      .field("isEnabled", &ParkingSpotColliderScript::isEnabled)
      .field("isDirectionEnabled", &ParkingSpotColliderScript::isDirectionEnabled)
      .op("EnableParkingSpot", &ParkingSpotColliderScript::EnableParkingSpot)
      .op("DisableSpotIcon", &ParkingSpotColliderScript::DisableSpotIcon)
      .op("ShowLevelCompleteCamera", &ParkingSpotColliderScript::ShowLevelCompleteCamera);
}

}  // namespace game::level
