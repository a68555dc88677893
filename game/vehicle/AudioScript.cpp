/*
 * Maps the speed and throttle held by the CarControl on the same object to the pitch and volume of
 * an engine sound. The controller is looked up once at start, and each physics step then reads its
 * current values and clamps them to the configured ranges.
 */
#include "game/vehicle/AudioScript.h"

#include "game/vehicle/CarControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/WheelCollider.h"

namespace game::vehicle {

namespace {
// Speed at which the engine loop plays at its own pitch, km/h.
constexpr float kUnitPitchSpeed = 68;

// The lower bound wins when a scene gives the range the wrong way round.
float clampRange(float v, float lo, float hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}
}  // namespace

void AudioScript::start() {
  carController = getComponent<CarControl>();
  if (!carController)
    platform::logWarning("AudioScript on \"{}\": no CarControl on the same object", object().path());
}

void AudioScript::fixedUpdate() {
  CarControl* car = carController.get();
  platform::audio::AudioSource* engine = engineAudio.get();
  // Without a controller or an engine source the step does nothing, so the source keeps its last
  // pitch and volume.
  if (!car || !engine) return;
  // 34 km/h gives 0.5 and 102 km/h gives 1.5 before clamping. CarControl stops updating Speed in
  // slow motion and after game over, so the pitch then holds.
  engine->pitch = clampRange(car->Speed / kUnitPitchSpeed, minPitch, maxPitch);
  engine->volume = clampRange(car->motorInput, minVolume, maxVolume);
}

LIMO_COMPONENT(AudioScript) {
  type.field("MaxEngineRPM", &AudioScript::MaxEngineRPM)
      .field("MinEngineRPM", &AudioScript::MinEngineRPM)
      .field("Speed", &AudioScript::Speed)
      .field("engineAudio", &AudioScript::engineAudio)
      .field("EngineRPM", &AudioScript::EngineRPM)
      .field("minPitch", &AudioScript::minPitch)
      .field("maxPitch", &AudioScript::maxPitch)
      .field("minVolume", &AudioScript::minVolume)
      .field("maxVolume", &AudioScript::maxVolume)
      .field("GearRatio", &AudioScript::GearRatio)
      .field("CurrentGear", &AudioScript::CurrentGear)
      .field("Wheel_FL", &AudioScript::Wheel_FL)
      .field("Wheel_FR", &AudioScript::Wheel_FR);
}

}  // namespace game::vehicle
