/*
 * Works out the volume and pause state of the playing voices. Each voice's own volume and pause
 * flag stay in voices_ while the backend gets the combined result, so a change to a mix volume or
 * to the overall pause is worked out afresh from the stored values. Calls on a single voice do
 * nothing when its id is not in the table.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform::audio {

namespace {

// NaN needs its own case because clamp would let it through.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

const char* mixName(Mix m) {
  switch (m) {
    case Mix::Master:
      return "master";
    case Mix::Music:
      return "music";
    case Mix::Effects:
      return "effects";
  }
  return "?";
}

}  // namespace

void Audio::setBackend(AudioBackend* backend) { backend_ = backend; }

void Audio::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Voices paused on their own are skipped: they are paused already and must stay so when the rest
  // resume.
  for (auto& [voice, v] : voices_)
    if (!v.sourcePaused) backend().setVoicePaused(voice, paused);
}

float Audio::volume(Mix mix) const {
  switch (mix) {
    case Mix::Master:
      return master_;
    case Mix::Music:
      return music_;
    case Mix::Effects:
      return effects_;
  }
  return 1;
}

void Audio::setVolume(Mix mix, float gain) {
  if (std::isnan(gain)) {
    logWarning("sound: the {} volume cannot be NaN; it stays {:g}", mixName(mix), volume(mix));
    return;
  }
  gain = std::clamp(gain, 0.0f, 1.0f);
  float& g = mix == Mix::Master ? master_ : mix == Mix::Music ? music_ : effects_;
  if (g == gain) return;
  g = gain;
  for (auto& [voice, v] : voices_)
    if (mix == Mix::Master || v.music == (mix == Mix::Music)) backend().setVoiceVolume(voice, mixed(v));
}

// A music voice at 0.5 with master 0.8 and music 0.5 comes out at 0.2.
float Audio::mixed(const Voice& v) const { return v.volume * master_ * (v.music ? music_ : effects_); }

VoiceId Audio::startVoice(VoiceParams params) {
  params.paused = paused_;
  // The voice's own volume is stored before params.volume becomes the mix; storing the mix would
  // apply the gains twice at the next change.
  Voice v{false, unit(params.volume), params.music};
  params.volume = mixed(v);
  VoiceId id = backend().startVoice(params);
  voices_[id] = v;
  return id;
}

void Audio::stopVoice(VoiceId voice) {
  if (voices_.erase(voice)) backend().stopVoice(voice);
}

void Audio::setVoicePaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.sourcePaused == paused) return;
  it->second.sourcePaused = paused;
  // During an overall pause the flag alone changes, and setPaused goes by it on resuming.
  if (!paused_) backend().setVoicePaused(voice, paused);
}

void Audio::setVoiceVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = unit(volume);
  backend().setVoiceVolume(voice, mixed(it->second));
}

float Audio::clipLength(const std::string& clip) const {
  const AudioBackend& b = backend_ ? *backend_ : static_cast<const AudioBackend&>(recorder_);
  return b.clipInfo(clip).length;
}

}  // namespace platform::audio
