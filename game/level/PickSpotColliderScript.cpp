/*
 * Turns the wheel triggers into a count, the count into a filling ring, and the full ring into a
 * hand-over to the level script. The trigger callbacks keep wheelColliderCount and fillSprite up
 * to date through the shared rules, and update adds to the ring while fillSprite is set. A ring
 * held through a level fail is settled in fixedUpdate. When the ring is full, reached sets
 * isOnSpot, which stops the stay, update and fixedUpdate paths, and then SpotReached finishes the
 * hand-over.
 */
#include "game/level/PickSpotColliderScript.h"

#include <algorithm>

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
constexpr float kFillPerSecond = 0.35f;
}

void PickSpotColliderScript::start() { setActiveIf(destinationIcon.get(), true); }

void PickSpotColliderScript::EnableParkingSpot() { isEnabled = true; }

void PickSpotColliderScript::onTriggerEnter(platform::physics::Collider& other) {
  countWheelIn(*this, other);
}

void PickSpotColliderScript::onTriggerExit(platform::physics::Collider& other) {
  // True means the ring empties now, its background already hidden by the call. During a level
  // fail the result is false, so fill_ keeps its value.
  if (countWheelOut(*this, other, ringHold_)) setFill(0);
}

void PickSpotColliderScript::onTriggerStay(platform::physics::Collider& /*other*/) {
  // Tested on stay as well as after a return: a leaving wheel clears fillSprite, and this sets it
  // again once the count is back at four.
  if (wheelColliderCount == 4 && !isOnSpot) {
    fillSprite = true;
    setActiveIf(parkingFillerBg.get(), true);
  }
}

void PickSpotColliderScript::fixedUpdate() {
  if (isOnSpot) return;
  // The call counts physics steps, so it has to run once in each. The first step after a fail only
  // waits; on the second, three wheels inside empty the ring, while four let it go on from the
  // held amount.
  if (ringHold_.settle(wheelColliderCount)) {
    setFill(0);
    setActiveIf(parkingFillerBg.get(), false);
  }
}

void PickSpotColliderScript::update() {
  if (isOnSpot) return;
  if (Constansts::isLevelComplete || Constansts::isLevelFail || !fillSprite) return;
  // Tested before adding: the ring completes on the frame after it has reached 1.
  if (fill_ < 1) {
    // Scaled by frame time, so the frame rate does not change the duration: a 0.02 s frame adds
    // 0.007, and about 143 such frames fill the ring.
    setFill(fill_ + world().time().deltaTime() * kFillPerSecond);
  } else {
    reached();
  }
}

void PickSpotColliderScript::setFill(float amount) {
  fill_ = amount;
  // The image only mirrors fill_, so progress goes on even when no ring is assigned.
  if (platform::ui::Image* ring = parkingFiller.get()) ring->fillAmount = amount;
}

void PickSpotColliderScript::reached() {
  // Set first, so that no later frame or physics step fills or settles the ring again.
  isOnSpot = true;
  setFill(0);
  setCarFrozen(world(), true, "PickSpotColliderScript");
  platform::Transform* holder = transform().parent();
  if (platform::Transform* marking = holder ? holder->find("Parking Point") : nullptr)
    marking->object().setActive(false);
  setActiveIf(world().find("GamePlay"), false);
  setActiveIf(world().find("Progressbar"), false);
  SpotReached();
}

void PickSpotColliderScript::SpotReached() {
  platform::World& w = world();
  platform::Transform* holder = transform().parent();
  platform::Transform* found = nullptr;
  if (holder) {
    found = holder->find("Arrow");
    if (!found) found = holder->find("Parking Point/Arrow");
  }
  // With no arrow in either place the reference becomes null.
  arrow = found ? &found->object() : nullptr;
  setActiveIf(arrow.get(), false);

  if (platform::SceneObject* ui = gameplayUI.get()) {
    ui->setActive(false);
    // Leaving the cockpit view: its overlay is the interface's "Car Inside".
    platform::Transform* inside = ui->transform().find("Car Inside");
    // activeSelf is the overlay's own flag, so it still tells the view although the parent was
    // switched off above; activeInHierarchy would already be false.
    if (inside && inside->object().activeSelf()) {
      if (platform::SceneObject* cam = mainCameraObject(w)) {
        platform::sendMessage(*cam, "ChangeCamera");
      } else {
        platform::logWarning("PickSpotColliderScript: no main camera to leave the cockpit view");
      }
    }
  }
  // Repeated from reached because SpotReached is also registered as an operation and can run
  // without it.
  setFill(0);
  setActiveIf(parkingFillerBg.get(), false);
  setActiveIf(destinationIcon.get(), false);
  if (LevelScript* script = levelScript.get()) {
    script->PickSpotReached();
  } else {
    platform::logWarning("PickSpotColliderScript: no level script for the pick-up scene");
  }
  // Comes last, after the hand-over. An inactive spot is also passed over by RouteTarget, so the
  // route arrow moves on.
  object().setActive(false);
}

LIMO_COMPONENT(PickSpotColliderScript) {
  type.field("gameplayUI", &PickSpotColliderScript::gameplayUI)
      .field("parkingFiller", &PickSpotColliderScript::parkingFiller)
      .field("parkingFillerBg", &PickSpotColliderScript::parkingFillerBg)
      .field("isDirectionEnabled", &PickSpotColliderScript::isDirectionEnabled)
      .field("caution", &PickSpotColliderScript::caution)
      .field("turnAround", &PickSpotColliderScript::turnAround)
      .field("levelScript", &PickSpotColliderScript::levelScript)
      .field("destinationIcon", &PickSpotColliderScript::destinationIcon)
      .field("wheelColliderCount", &PickSpotColliderScript::wheelColliderCount)
      .field("fillSprite", &PickSpotColliderScript::fillSprite)
      .field("isEnabled", &PickSpotColliderScript::isEnabled)
      .field("isOnSpot", &PickSpotColliderScript::isOnSpot)
      .field("arrow", &PickSpotColliderScript::arrow)
      .op("EnableParkingSpot", &PickSpotColliderScript::EnableParkingSpot)
      .op("SpotReached", &PickSpotColliderScript::SpotReached);
}

}  // namespace game::level
