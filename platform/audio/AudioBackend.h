#pragma once
// What actually produces sound: voices started from clips, stopped, paused and retuned.
// Implementations: RecordingAudio (plays nothing, records) and the sound device's later.

#include <string>

namespace platform::audio {

/// A playing voice; 0 is no voice.
using VoiceId = int;

/// What to start.
struct VoiceParams {
  /// Clip name in the asset catalogue.
  std::string clip;
  /// 0 … 1 (through Audio: the source's own; the backend is given it with the mix applied).
  float volume = 1;
  /// Playback speed factor; 1 is the clip's own pitch.
  float pitch = 1;
  bool loop = false;
  /// Fire-and-forget voice of a playOneShot.
  bool oneShot = false;
  /// Part of the music (else of the effects), for the mix's group gains.
  bool music = false;
  /// Start paused (the global pause is on).
  bool paused = false;
  /// Path of the scene object that plays it (for records and traces).
  std::string object;
  /// Real seconds since the world started (for records).
  double time = 0;
};

/// What the backend knows about a clip.
struct ClipInfo {
  /// Seconds at pitch 1.
  float length = 1;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts a voice; returns its id (never 0).
  virtual VoiceId startVoice(const VoiceParams& params) = 0;
  /// Stops and forgets a voice (unknown ids are ignored).
  virtual void stopVoice(VoiceId voice) = 0;
  /// Holds or releases a voice where it is.
  virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
  /// Volume 0 … 1 of a playing voice.
  virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
  /// Pitch factor of a playing voice.
  virtual void setVoicePitch(VoiceId voice, float pitch) = 0;
  /// Length and other facts of clip `clip`.
  virtual ClipInfo clipInfo(const std::string& clip) const = 0;
};

}  // namespace platform::audio
