#pragma once
// The sound system the World owns: the backend every audio source plays through (a
// RecordingAudio until setBackend), and the global pause of the listener. While paused, every
// voice holds where it is, sources do not advance, and one-shots asked for are not heard;
// lifting the pause resumes the voices that their own source has not paused.

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudio.h"

namespace platform::audio {

class Audio {
 public:
  Audio() = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Plays through `backend` (not owned) from now on; null returns to the recorder. Set it
  /// before anything plays: voices already started stay with the old backend.
  void setBackend(AudioBackend* backend);
  AudioBackend& backend() { return backend_ ? *backend_ : static_cast<AudioBackend&>(recorder_); }
  /// The built-in silent backend and its records.
  RecordingAudio& recorder() { return recorder_; }

  /// The listener's global pause.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // ----- voices, for audio sources -----
  /// Starts a voice (paused at once while the global pause is on).
  VoiceId startVoice(VoiceParams params);
  void stopVoice(VoiceId voice);
  /// A source's own pause; the voice is heard again when neither pause holds it.
  void setVoicePaused(VoiceId voice, bool paused);
  void setVoiceVolume(VoiceId voice, float volume) { backend().setVoiceVolume(voice, volume); }
  void setVoicePitch(VoiceId voice, float pitch) { backend().setVoicePitch(voice, pitch); }
  /// Seconds of clip `clip` at pitch 1.
  float clipLength(const std::string& clip) const;

 private:
  RecordingAudio recorder_;
  AudioBackend* backend_ = nullptr;
  bool paused_ = false;
  /// Live voices and whether their source paused them.
  std::map<VoiceId, bool> voices_;
};

}  // namespace platform::audio
