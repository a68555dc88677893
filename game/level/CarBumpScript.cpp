/*
 * Collisions that crashVehicle() does not claim are filtered by speed and by the time since the
 * last felt knock, which update() accumulates. A knock that passes is counted, heard and sent to
 * the main camera.
 */
#include "game/level/CarBumpScript.h"

#include <algorithm>

#include "game/level/LevelLookups.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

namespace game::level {

void CarBumpScript::update() { sinceLast_ += world().time().deltaTime(); }

void CarBumpScript::onCollisionEnter(const platform::physics::Collision& collision) {
  if (crashVehicle(collision)) return;  // the crash counter's
  float speed = collision.relativeVelocity.length();
  // Ignored contacts do not restart the timer: with contacts at 0, 0.3 and 0.6 s, the first and
  // third are felt.
  if (speed < minSpeed || sinceLast_ < quietTime) return;
  sinceLast_ = 0;
  ++bumps;
  platform::World& w = world();
  if (platform::audio::AudioSource* thud = bumpSound.get(); thud && state::Prefs::sfxOn(w.settings())) {
    // At 3 m/s the volume is 0.15 + 0.15 = 0.3; from 9 m/s on it stays at 0.6.
    thud->volume = std::clamp(0.15f + speed * 0.05f, 0.15f, 0.6f);
    thud->play();
  }
  if (platform::SceneObject* cam = mainCameraObject(w))
    platform::sendMessage(*cam, "Jolt", std::min(maxJolt, speed * joltPerSpeed));
}

LIMO_COMPONENT(CarBumpScript) {
  type.field("bumpSound", &CarBumpScript::bumpSound)
      .field("minSpeed", &CarBumpScript::minSpeed)
      .field("joltPerSpeed", &CarBumpScript::joltPerSpeed)
      .field("maxJolt", &CarBumpScript::maxJolt)
      .field("quietTime", &CarBumpScript::quietTime)
      .field("bumps", &CarBumpScript::bumps);
}

}  // namespace game::level
