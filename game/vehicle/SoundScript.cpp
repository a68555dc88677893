#include "game/vehicle/SoundScript.h"

#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/WheelCollider.h"

namespace game::vehicle {

namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {
constexpr float kGearChangeSeconds = 0.1f;
}

void SoundScript::start() {
  if (Prefs::get(world().settings(), Keys::Sfx, 0) != 1) return;
  for (const char* name : {"Sounds", "Skid Sound AudioSource"}) {
    if (platform::Transform* child = transform().find(name)) child->object().setActive(false);
  }
}

void SoundScript::onDisable() {
  // Leaving the scene stops the ending sequence; a change that can no longer end must not
  // block the next one.
  isChangingGear = false;
}

void SoundScript::ChangeGear() {
  // An inactive car could not end the change (its sequences do not run).
  if (isChangingGear || !object().activeInHierarchy()) return;
  isChangingGear = true;
  if (platform::audio::AudioSource* off = offSound.get()) off->volume = 0.4f;
  if (platform::audio::AudioSource* on = onSound.get()) {
    on->volume = 0;
    on->pitch -= 0.2f;
  }
  pitchOffset -= 0.2f;
  startSequence(GearChanged(kGearChangeSeconds));
}

void SoundScript::InputValues(float /*inputValue*/, bool /*isAccPressed*/) {}

platform::Sequence SoundScript::GearChanged(float delay) {
  co_await platform::waitSeconds(delay);
  if (platform::audio::AudioSource* off = offSound.get()) {
    off->volume = 0;
    off->pitch = 1.2f;
  }
  if (platform::audio::AudioSource* on = onSound.get()) on->volume -= 0.1f;
  gearValue = 1.8f;
  isChangingGear = false;
}

LIMO_COMPONENT(SoundScript) {
  type.field("onSound", &SoundScript::onSound)
      .field("offSound", &SoundScript::offSound)
      .field("rearLeft", &SoundScript::rearLeft)
      .field("rearRight", &SoundScript::rearRight)
      .op("ChangeGear", &SoundScript::ChangeGear);
}

}  // namespace game::vehicle
