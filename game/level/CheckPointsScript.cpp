/*
 * Tracks progress through the chain without storing an index: the current checkpoint is whatever
 * child(0) is now, because a passed one leaves the hierarchy. start() dresses the first
 * checkpoints, and each CheckPointReached then starts a sequence that waits for the removal, reads
 * the children afresh and moves every role up by one. When no child is left, the same sequence
 * hands over to the parking spot.
 */
#include "game/level/CheckPointsScript.h"

#include "game/level/AnimatorCalls.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game::level {

// With five children, 0 turns green, 1 orange, 2 is left alone, and 3 and 4 are hidden. Shorter
// chains simply skip the steps they have no child for.
void CheckPointsScript::start() {
  platform::Transform& chain = transform();
  if (chain.childCount() > 0) makeCurrent(chain.child(0).object());
  if (chain.childCount() > 1) setLook(chain.child(1).object(), orange);
  // Checkpoint 2 keeps its look from the scene; the rest wait for their turn.
  for (int i = 3; i < chain.childCount(); ++i) chain.child(i).object().setActive(false);
}

void CheckPointsScript::makeCurrent(platform::SceneObject& checkpoint) {
  // Without a trigger the checkpoint is still animated and coloured; only the warning tells that
  // it can't be opened here.
  if (auto* trigger = checkpoint.getComponent<platform::physics::BoxCollider>()) {
    trigger->setEnabled(true);
  } else {
    platform::logWarning("CheckPointsScript: checkpoint \"{}\" has no box trigger", checkpoint.path());
  }
  setAnimatorBool(checkpoint, "canAnimate", true);
  setLook(checkpoint, green);
}

void CheckPointsScript::setLook(platform::SceneObject& checkpoint, const platform::MaterialRef& look) {
  // The renderer may sit on the checkpoint or on its visible mesh below it.
  if (auto* renderer = checkpoint.getComponentInChildren<platform::render::MeshRenderer>(true))
    renderer->setMaterial(look.name);
}

void CheckPointsScript::CheckPointReached() { startSequence(SetupNextCheckPoint()); }

platform::Sequence CheckPointsScript::SetupNextCheckPoint() {
  // By then the passed checkpoint, destroyed at the end of its frame, has left the chain.
  co_await platform::waitSeconds(0.05);
  platform::Transform& chain = transform();
  // An empty chain means the last checkpoint was passed. A chain without a parent has no place to
  // search and ends in the warning.
  if (chain.childCount() == 0) {
    platform::Transform* level = chain.parent();
    platform::Transform* point = level ? level->find("Parking Point") : nullptr;
    if (point && point->childCount() > 0) {
      platform::sendMessage(point->child(0).object(), "EnableParkingSpot");
    } else {
      platform::logWarning("CheckPointsScript: no \"Parking Point\" with a spot beside \"{}\"",
                           object().path());
    }
    co_return;
  }
  // The former orange child is now child 0 and turns green, its follower turns orange, and child
  // 2, hidden until now, appears.
  makeCurrent(chain.child(0).object());
  if (chain.childCount() > 1) setLook(chain.child(1).object(), orange);
  if (chain.childCount() > 2) chain.child(2).object().setActive(true);
}

LIMO_COMPONENT(CheckPointsScript) {
  type.field("green", &CheckPointsScript::green)
      .field("orange", &CheckPointsScript::orange)
      .op("CheckPointReached", &CheckPointsScript::CheckPointReached);
}

}  // namespace game::level
