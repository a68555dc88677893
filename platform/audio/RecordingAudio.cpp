/*
 * Stands in for a sound device by keeping two things: a log of starts and a table of live voices.
 * startVoice() writes to both; later changes touch only the table, so a log entry keeps its
 * starting values. Nothing here runs on time, so a voice stays active until stopVoice(), even past
 * its clip's length.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

namespace platform::audio {

VoiceId RecordingAudio::startVoice(const VoiceParams& p) {
  VoiceId id = next_++;
  voices_[id] = {p.volume, p.pitch, p.paused};
  played_.push_back({id, p.clip, p.volume, p.pitch, p.loop, p.oneShot, p.music, p.paused, p.object, p.time});
  return id;
}

void RecordingAudio::stopVoice(VoiceId voice) { voices_.erase(voice); }

void RecordingAudio::setVoicePaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void RecordingAudio::setVoiceVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void RecordingAudio::setVoicePitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

// With a default of 1 and "a" set to 2.5, "a" gives 2.5 and any name not set gives 1.
ClipInfo RecordingAudio::clipInfo(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return {it == lengths_.end() ? defaultLength_ : it->second};
}

int RecordingAudio::playCount(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clip; }));
}

// Only pausing counts here: an active voice at volume 0 is still reported as audible.
bool RecordingAudio::isAudible(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

int RecordingAudio::audibleCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.paused; }));
}

float RecordingAudio::volumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

float RecordingAudio::pitchOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.pitch;
}

}  // namespace platform::audio
