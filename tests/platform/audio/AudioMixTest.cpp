// The mix: what the backend hears of a music voice and an effects voice as the master, music
// and effects volumes change, while they play and for voices started afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;
using namespace platform::audio;

namespace {

struct Mixing : ::testing::Test {
  World world;
  Audio& audio = world.audio();
  RecordingAudio& rec = audio.recorder();

  AudioSource& source(const std::string& name, const std::string& clip, bool music, float volume) {
    SceneObject& o = world.createObject(name);
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = {clip};
    s.loop = true;
    s.music = music;
    s.volume = volume;
    o.setActive(true);
    return s;
  }
  /// The voice last started with `clip`.
  VoiceId voiceOf(const std::string& clip) const {
    for (auto it = rec.played().rbegin(); it != rec.played().rend(); ++it)
      if (it->clip == clip) return it->voice;
    return 0;
  }
};

TEST_F(Mixing, GainChangesReachLiveVoicesOfTheirGroupAtOnce) {
  AudioSource& music = source("Radio", "theme", true, 0.8f);
  source("Engine", "motor", false, 0.5f);
  ASSERT_TRUE(rec.played()[0].music);
  ASSERT_FALSE(rec.played()[1].music);

  struct Step {
    Mix mix;
    float gain;
    float wantGain;        // what volume(mix) says afterwards
    float music, effects;  // what the recorder hears
  };
  const Step steps[] = {
      {Mix::Music, 0.5f, 0.5f, 0.4f, 0.5f},        // only the music
      {Mix::Effects, 0.25f, 0.25f, 0.4f, 0.125f},  // only the effects
      {Mix::Master, 0.5f, 0.5f, 0.2f, 0.0625f},    // both
      {Mix::Music, 1.5f, 1.0f, 0.4f, 0.0625f},     // clamped to 1
      {Mix::Effects, -2.0f, 0.0f, 0.4f, 0.0f},     // clamped to 0
      {Mix::Master, NAN, 0.5f, 0.4f, 0.0f},        // refused: nothing changes
      {Mix::Master, 1.0f, 1.0f, 0.8f, 0.0f},      {Mix::Effects, 1.0f, 1.0f, 0.8f, 0.5f},
  };
  LogCapture log;
  setLogToStderr(false);
  for (const Step& s : steps) {
    audio.setVolume(s.mix, s.gain);
    EXPECT_FLOAT_EQ(audio.volume(s.mix), s.wantGain) << int(s.mix) << " " << s.gain;
    EXPECT_FLOAT_EQ(rec.volumeOf(voiceOf("theme")), s.music) << int(s.mix) << " " << s.gain;
    EXPECT_FLOAT_EQ(rec.volumeOf(voiceOf("motor")), s.effects) << int(s.mix) << " " << s.gain;
  }
  setLogToStderr(true);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "master volume cannot be NaN"));

  // The source's own volume still counts under the mix.
  audio.setVolume(Mix::Music, 0.5f);
  music.volume = 0.6f;
  world.frame(0.1f);
  EXPECT_FLOAT_EQ(rec.volumeOf(voiceOf("theme")), 0.3f);
  music.mute = true;
  world.frame(0.1f);
  EXPECT_FLOAT_EQ(rec.volumeOf(voiceOf("theme")), 0.0f);
}

TEST_F(Mixing, VoicesStartedLaterAreHeardWithTheMixOfTheirGroup) {
  audio.setVolume(Mix::Master, 0.5f);
  audio.setVolume(Mix::Music, 0.2f);
  audio.setVolume(Mix::Effects, 0.8f);
  AudioSource& music = source("Radio", "theme", true, 1.0f);
  AudioSource& horn = source("Horn", "honk", false, 0.5f);
  EXPECT_FLOAT_EQ(rec.played()[0].volume, 0.1f);
  EXPECT_FLOAT_EQ(rec.played()[1].volume, 0.2f);

  // A one-shot belongs to its source's group, at its own scale.
  music.playOneShot({"jingle"}, 0.5f);
  horn.playOneShot({"beep"}, 0.5f);
  EXPECT_FLOAT_EQ(rec.played()[2].volume, 0.05f);
  EXPECT_TRUE(rec.played()[2].music);
  EXPECT_FLOAT_EQ(rec.played()[3].volume, 0.1f);

  // Silenced music still starts (and is heard again when the gain comes back).
  audio.setVolume(Mix::Music, 0);
  music.play();
  VoiceId v = voiceOf("theme");
  EXPECT_FLOAT_EQ(rec.played().back().volume, 0.0f);
  EXPECT_TRUE(rec.isActive(v));
  audio.setVolume(Mix::Music, 1);
  EXPECT_FLOAT_EQ(rec.volumeOf(v), 0.5f);
  // A stopped voice is forgotten: later gain changes do not touch it.
  music.stop();
  audio.setVolume(Mix::Master, 1);
  EXPECT_FALSE(rec.isActive(v));
  EXPECT_FLOAT_EQ(rec.volumeOf(voiceOf("honk")), 0.4f);
}

}  // namespace
