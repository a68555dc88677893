#include "platform/audio/Audio.h"

namespace platform::audio {

void Audio::setBackend(AudioBackend* backend) { backend_ = backend; }

void Audio::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& [voice, sourcePaused] : voices_)
    if (!sourcePaused) backend().setVoicePaused(voice, paused);
}

VoiceId Audio::startVoice(VoiceParams params) {
  params.paused = paused_;
  VoiceId v = backend().startVoice(params);
  voices_[v] = false;
  return v;
}

void Audio::stopVoice(VoiceId voice) {
  if (voices_.erase(voice)) backend().stopVoice(voice);
}

void Audio::setVoicePaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second == paused) return;
  it->second = paused;
  if (!paused_) backend().setVoicePaused(voice, paused);
}

float Audio::clipLength(const std::string& clip) const {
  const AudioBackend& b = backend_ ? *backend_ : static_cast<const AudioBackend&>(recorder_);
  return b.clipInfo(clip).length;
}

}  // namespace platform::audio
