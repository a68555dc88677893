#pragma once
// The sound system the World owns: the backend every audio source plays through (a
// RecordingAudio until setBackend), the global pause of the listener, and the mix. While
// paused, every voice holds where it is, sources do not advance, and one-shots asked for are not
// heard; lifting the pause resumes the voices that their own source has not paused.
//
// The mix has three gains, 0 … 1: master, music and effects. Every voice belongs to the music
// or to the effects, and the backend hears it at its source's own volume × master × its group's
// gain, at its start and again whenever one of the three changes.

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudio.h"

namespace platform::audio {

/// The gains of the mix.
enum class Mix { Master, Music, Effects };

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

  /// Sets one gain of the mix (clamped to 0 … 1; NaN is refused with a log line) and re-sends the
  /// volume of every live voice it concerns.
  void setVolume(Mix mix, float gain);
  float volume(Mix mix) const;

  // ----- voices, for audio sources -----
  /// Starts a voice (paused at once while the global pause is on); `params.volume` is the
  /// source's own, the mix is applied on top.
  VoiceId startVoice(VoiceParams params);
  void stopVoice(VoiceId voice);
  /// A source's own pause; the voice is heard again when neither pause holds it.
  void setVoicePaused(VoiceId voice, bool paused);
  /// The source's own volume of a live voice (the mix is applied on top).
  void setVoiceVolume(VoiceId voice, float volume);
  void setVoicePitch(VoiceId voice, float pitch) { backend().setVoicePitch(voice, pitch); }
  /// Seconds of clip `clip` at pitch 1.
  float clipLength(const std::string& clip) const;

 private:
  struct Voice {
    /// Paused by its source.
    bool sourcePaused = false;
    /// The source's own volume.
    float volume = 1;
    bool music = false;
  };
  float mixed(const Voice& v) const;

  RecordingAudio recorder_;
  AudioBackend* backend_ = nullptr;
  bool paused_ = false;
  float master_ = 1, music_ = 1, effects_ = 1;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace platform::audio
