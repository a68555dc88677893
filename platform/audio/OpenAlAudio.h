#pragma once
// The sound device through OpenAL Soft: each voice is a source playing its clip's buffer (made
// once per clip from the SoundBank), with volume, pitch (playback speed, above 0), looping and
// pausing. Sounds are not placed in space: every source plays beside the listener. Voices that
// have played to their end are recycled when new ones start.

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class SoundBank;

class OpenAlAudio : public AudioBackend {
 public:
  /// Opens the default sound device; null, with the reason in `why`, when there is none.
  static std::unique_ptr<OpenAlAudio> open(SoundBank& bank, std::string& why);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  VoiceId startVoice(const VoiceParams& params) override;
  void stopVoice(VoiceId voice) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void setVoiceVolume(VoiceId voice, float volume) override;
  void setVoicePitch(VoiceId voice, float pitch) override;
  ClipInfo clipInfo(const std::string& clip) const override;

  /// The device's name ("Wave File Writer", "OpenAL Soft on …").
  const std::string& deviceName() const { return deviceName_; }
  /// Voices with a source now.
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  /// Whether a voice's source is playing now (not paused, not at its end).
  bool isPlaying(VoiceId voice) const;

 private:
  explicit OpenAlAudio(SoundBank& bank) : bank_(bank) {}
  unsigned buffer(const std::string& clip);
  void recycleFinished();

  SoundBank& bank_;
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::string deviceName_;
  std::map<std::string, unsigned> buffers_;
  struct Voice {
    unsigned source = 0;
    bool paused = false;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool warnedSources_ = false;
};

}  // namespace platform::audio
