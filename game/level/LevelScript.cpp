/*
 * Plays the two story scenes of a level as timed sequences of camera switches, door turns and
 * walking figures. At the start the parking spot is hidden; the pick-up scene brings it back
 * together with the next objective and releases the car. The final scene ends with the
 * level-complete dialog and leaves the car as it found it. Missing scene objects are skipped, so
 * the rest of a sequence still runs.
 */
#include "game/level/LevelScript.h"

#include "game/level/AnimatorCalls.h"
#include "game/level/LevelLookups.h"
#include "game/level/ObjectiveDialogScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"

namespace game::level {

using platform::tween::Axis;

void LevelScript::start() {
  platform::SceneObject* spot = nextPickSpot.get();
  if (!spot) {
    platform::logWarning("LevelScript: no next spot to hold back");
    return;
  }
  // The icon is a separate reference, so hiding the spot alone need not hide it. The search
  // includes inactive children. The spot's onEnable shows the icon again once pickUpScene
  // activates the spot.
  if (auto* parking = spot->getComponentInChildren<ParkingSpotColliderScript>(true))
    parking->DisableSpotIcon();
  spot->setActive(false);
}

void LevelScript::PickSpotReached() { LevelAnimations(0.15f); }

void LevelScript::ParkingSpotReached() { LevelCompleteAnimations(0); }

void LevelScript::LevelAnimations(float delay) { startSequence(pickUpScene(delay)); }

void LevelScript::LevelCompleteAnimations(float delay) { startSequence(finalScene(delay)); }

// Leaves the sheet active whichever state it was in; switching it off first is what makes the
// activation a fresh one.
void LevelScript::flashSheet() {
  if (platform::SceneObject* s = sheet.get()) {
    s->setActive(false);
    s->setActive(true);
  }
}

// With a delay of 0.15 s and a door, the figures appear at about 2.15 s, the view cuts back at
// 4.65 s and the dialog opens at 6.65 s. Without a door everything after the first cut comes about
// 2 s sooner.
platform::Sequence LevelScript::pickUpScene(float delay) {
  co_await platform::waitSeconds(delay);
  auto& tweens = world().tweens();
  flashSheet();
  setActiveIf(spotCam.get(), true);
  if (platform::SceneObject* door = carDoor.get()) {
    // The swing takes 1 s of the 2 s wait, so the door stands open for a second before the figures
    // appear.
    tweens.rotateAxis(*door, Axis::Y, -50, 1);
    co_await platform::waitSeconds(2);
  } else {
    co_await platform::waitSeconds(0);
  }
  for (platform::SceneObject* figure : {bride.get(), groom.get()}) {
    if (!figure) continue;
    figure->setActive(true);
    playAnimation(*figure);
    tweens.moveLocalX(*figure, 1.3f, 3);
  }
  // Shorter than the 3 s walk, so the figures are hidden while still moving and never seen to
  // stop.
  co_await platform::waitSeconds(2.5);

  flashSheet();
  setActiveIf(bride.get(), false);
  setActiveIf(groom.get(), false);
  setActiveIf(spotCam.get(), false);
  // Zero duration: the door is shut at the cut, without a visible swing.
  if (platform::SceneObject* door = carDoor.get()) tweens.rotateAxis(*door, Axis::Y, 0, 0);
  co_await platform::waitSeconds(2);

  if (ObjectiveDialogScript* dialog = objDialog.get()) {
    // The dialog deactivates its own object when it closes, so it has to be activated again before
    // it can show the new objective.
    dialog->object().setActive(true);
    dialog->ShowObjective(objText, spotCam.get(), 0);
  } else {
    platform::logWarning("LevelScript: no objective dialog for the next objective");
  }
  setActiveIf(nextPickSpot.get(), true);
  // Released last, when the parking spot is there to drive to, and also when no dialog was found.
  setCarFrozen(world(), false, "LevelScript");
}

platform::Sequence LevelScript::finalScene(float delay) {
  co_await platform::waitSeconds(delay);
  auto& tweens = world().tweens();
  flashSheet();
  setActiveIf(parkingCamera.get(), true);
  // The door is open from the first moment here, so no wait precedes the walk.
  if (platform::SceneObject* door = carDoor.get()) tweens.rotateAxis(*door, Axis::Y, -50, 0);
  for (platform::SceneObject* figure : {parkingBride.get(), parkingGroom.get()}) {
    if (!figure) continue;
    figure->setActive(true);
    playAnimation(*figure);
    tweens.moveLocalX(*figure, 7.75f, 5);
  }
  // The walk lasts 5 s, so the dialog opens over figures that are still moving; they aren't hidden
  // afterwards.
  co_await platform::waitSeconds(4.5);
  if (platform::SceneObject* dialog = levelCompleteDialog.get()) {
    dialog->setActive(true);
  } else {
    platform::logWarning("LevelScript: no level-complete dialog to open");
  }
}

LIMO_COMPONENT(LevelScript) {
  type.field("spotCam", &LevelScript::spotCam)
      .field("sheet", &LevelScript::sheet)
      .field("carDoor", &LevelScript::carDoor)
      .field("bride", &LevelScript::bride)
      .field("groom", &LevelScript::groom)
      .field("nextPickSpot", &LevelScript::nextPickSpot)
      .field("objDialog", &LevelScript::objDialog)
      .field("objText", &LevelScript::objText)
      .field("parkingCamera", &LevelScript::parkingCamera)
      .field("parkingBride", &LevelScript::parkingBride)
      .field("parkingGroom", &LevelScript::parkingGroom)
      .field("levelCompleteDialog", &LevelScript::levelCompleteDialog)
      .op("PickSpotReached", &LevelScript::PickSpotReached)
      .op("ParkingSpotReached", &LevelScript::ParkingSpotReached)
      .op("LevelAnimations", &LevelScript::LevelAnimations)
      .op("LevelCompleteAnimations", &LevelScript::LevelCompleteAnimations);
}

}  // namespace game::level
