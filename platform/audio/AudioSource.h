#pragma once
// A sound player on a scene object: one clip played, paused and stopped, plus any number of
// fire-and-forget one-shots. With playOnAwake it plays each time it becomes active; it stops
// when it leaves the active hierarchy. Its play position advances in real time while it
// plays, is not paused and the global pause is off, by |pitch| seconds per second; a source
// that does not loop stops at the end of its clip. Volume, pitch and mute may be changed at
// any time and reach the playing voices within the frame.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::audio {

class Audio;

class AudioSource : public Component {
 public:
  /// The clip that play() plays.
  SoundRef clip;
  /// 0 … 1.
  float volume = 1;
  /// Playback speed factor (1: the clip's own).
  float pitch = 1;
  bool loop = false;
  /// Play at every activation.
  bool playOnAwake = true;
  /// Silences the source without stopping it.
  bool mute = false;
  /// Its clip and one-shots are music (the music volume of the mix), else effects.
  bool music = false;

  /// Plays `clip` from the start (restarting if it plays). An empty clip plays nothing.
  void play();
  /// Stops the clip and every one-shot; the position returns to 0.
  void stop();
  /// Holds the clip and the one-shots where they are.
  void pause();
  /// Continues after pause().
  void unPause();
  /// Plays `oneShot` once over whatever plays, at volume × `volumeScale`; held while the source
  /// is paused; not heard (dropped) while the global pause is on.
  void playOneShot(const SoundRef& oneShot, float volumeScale = 1);
  /// The clip is playing and not paused (one-shots do not count).
  bool isPlaying() const { return playing_ && !paused_; }
  /// Play position of the clip in seconds.
  float time() const { return time_; }
  /// Number of one-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

 private:
  struct OneShot {
    VoiceId voice = 0;
    float remaining = 0;
    float volumeScale = 1;
    int64_t frame = 0;
  };
  Audio& audio() const;
  float effectiveVolume() const;
  VoiceId startVoice(const SoundRef& c, float vol, bool oneShot);
  void syncVoices();

  VoiceId voice_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float length_ = 0;
  int64_t startedFrame_ = -1;
  float sentVolume_ = -1, sentPitch_ = -1;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform::audio
