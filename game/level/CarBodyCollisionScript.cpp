/*
 * A trigger entry by an object with "CheckPoint" in its name destroys that object, messages its
 * parent and plays the chime if sound effects are on.
 */
#include "game/level/CarBodyCollisionScript.h"

#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace game::level {

void CarBodyCollisionScript::onTriggerEnter(platform::physics::Collider& other) {
  platform::SceneObject& checkpoint = other.object();
  if (checkpoint.name().find("CheckPoint") == std::string::npos) return;
  // Two parts of the body may enter in the same step; the checkpoint counts once.
  if (checkpoint.destroyPending()) return;
  // The parent is read before the destroy call, so the message does not depend on what that call
  // leaves attached. A checkpoint without a parent is still removed and chimed.
  platform::Transform* chain = checkpoint.transform().parent();
  world().destroy(checkpoint);
  if (chain) platform::sendMessage(chain->object(), "CheckPointReached");
  if (platform::audio::AudioSource* chime = checkpointSound.get();
      chime && state::Prefs::sfxOn(world().settings()))
    chime->play();
}

LIMO_COMPONENT(CarBodyCollisionScript) {
  type.field("checkpointSound", &CarBodyCollisionScript::checkpointSound);
}

}  // namespace game::level
