#pragma once
// The silent audio backend: plays nothing and records every voice that would have played,
// for tests and traces. Clip lengths default to 1 s and can be set per clip.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class RecordingAudio : public AudioBackend {
 public:
  /// One started voice.
  struct Played {
    VoiceId voice = 0;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool music = false;
    /// Started while the global pause was on (not heard until it lifts).
    bool startedPaused = false;
    std::string object;
    /// Real seconds since the world started.
    double time = 0;
  };

  VoiceId startVoice(const VoiceParams& params) override;
  void stopVoice(VoiceId voice) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoicePitch(VoiceId voice, float pitch) override;
  ClipInfo clipInfo(const std::string& clip) const override;

  /// Length in seconds of clip `clip` from now on.
  void setClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
  /// Length of every clip without its own (1 s unless set).
  void setDefaultClipLength(float seconds) { defaultLength_ = seconds; }

  /// Every voice started, oldest first.
  const std::vector<Played>& played() const { return played_; }
  /// Voices started with clip `clip`.
  int playCount(const std::string& clip) const;
  /// Voice `voice` has not been stopped.
  bool isActive(VoiceId voice) const { return voices_.count(voice) != 0; }
  /// Voice `voice` is active and not paused.
  bool isAudible(VoiceId voice) const;
  /// Active voices, and those of them not paused.
  int activeCount() const { return static_cast<int>(voices_.size()); }
  int audibleCount() const;
  /// Current volume and pitch of an active voice (0 when it is not active).
  float volumeOf(VoiceId voice) const;
  float pitchOf(VoiceId voice) const;
  /// Forgets the records (active voices stay active).
  void clearRecords() { played_.clear(); }

 private:
  struct Voice {
    float volume = 1, pitch = 1;
    bool paused = false;
  };
  std::vector<Played> played_;
  std::map<VoiceId, Voice> voices_;
  std::unordered_map<std::string, float> lengths_;
  float defaultLength_ = 1;
  VoiceId next_ = 1;
};

}  // namespace platform::audio
