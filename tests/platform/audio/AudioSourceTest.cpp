/*
 * Plays sources inside a World and compares two views of the same sound: what the AudioSource says
 * of itself (isPlaying, time) and what the RecordingAudio behind the world's audio heard. Each
 * test makes sources through source(), which can start a clip at once, then moves time on with
 * frames() in steps of 0.1 s. Clips last 1 s unless setClipLength gives another length, which the
 * tests do before the clip starts. The last tests add a component that plays during a frame and a
 * trace sink that collects events.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;
using namespace platform::audio;

namespace {

struct Sound : ::testing::Test {
  World world;
  RecordingAudio& rec = world.audio().recorder();

  /// A source on a new object; the clip plays at creation when `onAwake`.
  AudioSource& source(const std::string& clip, bool onAwake, SceneObject* at = nullptr) {
    // Without `at`, each source gets a new root object, and all of these share the name "Speaker".
    SceneObject& o = at ? *at : world.createObject("Speaker");
    // Fields are set before the object wakes, the way a scene file sets them.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = {clip};
    s.playOnAwake = onAwake;
    // This activation is what triggers playOnAwake, so the clip and the flag must be in place by
    // now.
    o.setActive(true);
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.1f);
  }
};

TEST_F(Sound, PlayOnAwakePlaysAtEachActivation) {
  AudioSource& music = source("theme", true);
  AudioSource& click = source("click", false);
  // One record for two sources: waking "click" with playOnAwake off starts nothing.
  ASSERT_EQ(rec.played().size(), 1u);
  EXPECT_EQ(rec.played()[0].clip, "theme");
  EXPECT_EQ(rec.played()[0].object, "Speaker");
  EXPECT_FALSE(rec.played()[0].oneShot);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(click.isPlaying());

  music.object().setActive(false);  // leaving the hierarchy stops it
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(rec.activeCount(), 0);
  music.object().setActive(true);
  // The count covers the whole test: one start at creation and one at this activation.
  EXPECT_EQ(rec.playCount("theme"), 2);
}

TEST_F(Sound, OneShotIsRecordedWithItsVolume) {
  AudioSource& s = source("engine", false);
  s.volume = 0.8f;
  s.pitch = 1.2f;
  s.playOneShot({"gear"}, 0.5f);
  ASSERT_EQ(rec.played().size(), 1u);
  const auto& p = rec.played()[0];
  EXPECT_EQ(p.clip, "gear");
  EXPECT_TRUE(p.oneShot);
  // The source's volume times the one-shot's scale: 0.8 × 0.5 = 0.4. The pitch is the source's
  // own.
  EXPECT_FLOAT_EQ(p.volume, 0.4f);
  EXPECT_FLOAT_EQ(p.pitch, 1.2f);
  EXPECT_FALSE(s.isPlaying());  // a one-shot is not the source's clip
  EXPECT_EQ(s.oneShotCount(), 1);
  // Eleven steps make 1.1 s, one step past the end.
  frames(11);  // the 1 s default length has passed
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_EQ(rec.activeCount(), 0);
}

TEST_F(Sound, PauseKeepsThePlace) {
  // Long enough that the positions below, 0.7 s at most, come nowhere near the end.
  rec.setClipLength("theme", 10);
  AudioSource& s = source("theme", true);
  frames(5);
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  frames(5);
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  s.unPause();
  frames(2);
  // 0.5 s before the pause plus two steps after it; the five paused frames add nothing.
  EXPECT_NEAR(s.time(), 0.7f, 1e-4f);

  // The global pause holds every voice and advances nothing; one-shots are not heard.
  VoiceId voice = rec.played().back().voice;
  world.audio().setPaused(true);
  EXPECT_FALSE(rec.isAudible(voice));
  s.playOneShot({"click"});
  // The one-shot does not even get a record, unlike a clip started by play() under the global
  // pause.
  EXPECT_EQ(rec.playCount("click"), 0);
  frames(5);
  EXPECT_NEAR(s.time(), 0.7f, 1e-4f);
  // A source paused by itself stays paused when the global pause lifts.
  s.pause();
  // The two pauses are separate holds. The voice is heard only once both are lifted, here by
  // unPause() below.
  world.audio().setPaused(false);
  EXPECT_FALSE(rec.isAudible(voice));
  s.unPause();
  EXPECT_TRUE(rec.isAudible(voice));
}

TEST_F(Sound, PlayDuringTheGlobalPauseStartsHeld) {
  world.audio().setPaused(true);
  AudioSource& s = source("theme", true);
  // The voice exists from the start, only held, so lifting the pause is enough and no second play
  // is needed.
  EXPECT_TRUE(rec.played().back().startedPaused);
  EXPECT_EQ(rec.audibleCount(), 0);
  world.audio().setPaused(false);
  EXPECT_EQ(rec.audibleCount(), 1);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(Sound, NonLoopingSourceStopsAtItsLengthAndLoopsWrap) {
  // Both lengths come first because "crash" starts playing as soon as its source is made.
  rec.setClipLength("crash", 0.5f);
  rec.setClipLength("idle", 0.5f);
  AudioSource& crash = source("crash", true);
  AudioSource& idle = source("idle", false);
  // "idle" was made silent so that loop is set before its voice starts.
  idle.loop = true;
  idle.play();
  // 0.4 s of 0.5 s, so both still play. The fifth step reaches 0.5 s, where "crash" stops and its
  // time goes back to 0.
  frames(4);
  EXPECT_TRUE(crash.isPlaying());
  frames(1);
  EXPECT_FALSE(crash.isPlaying());
  EXPECT_EQ(crash.time(), 0.0f);
  EXPECT_TRUE(idle.isPlaying());
  frames(2);  // 0.7 s: wrapped to 0.2
  EXPECT_NEAR(idle.time(), 0.2f, 1e-4f);
  EXPECT_EQ(rec.activeCount(), 1);
}

TEST_F(Sound, PitchSpeedsThePositionAndChangesReachTheVoice) {
  rec.setClipLength("horn", 10);
  AudioSource& s = source("horn", true);
  VoiceId voice = rec.played().back().voice;
  // The fields are changed on a playing source, and the voice is checked after frames have run. At
  // pitch 2, three steps give 3 × 0.1 × 2 = 0.6 s.
  s.pitch = 2;
  s.volume = 0.3f;
  frames(3);
  EXPECT_NEAR(s.time(), 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(rec.pitchOf(voice), 2.0f);
  EXPECT_FLOAT_EQ(rec.volumeOf(voice), 0.3f);
  s.mute = true;
  frames(1);
  // Muting brings the voice to 0 but does not end it; stop() does that.
  EXPECT_FLOAT_EQ(rec.volumeOf(voice), 0.0f);
  s.stop();
  EXPECT_FALSE(rec.isActive(voice));
  EXPECT_EQ(s.time(), 0.0f);
}

// Plays its sibling source from its first update.
struct Starter : Component {
  void update() override {
    // `done` limits this to the first update, so later frames only let the clip run out.
    if (auto* s = getComponent<AudioSource>(); s && !done) s->play();
    done = true;
  }
  bool done = false;
};

TEST_F(Sound, ClipPlayedDuringAFrameCountsFromTheNextFrame) {
  SceneObject& o = world.createObject("Horn");
  AudioSource& s = source("horn", false, &o);
  o.addComponent<Starter>();
  frames(1);  // plays in its first update
  EXPECT_TRUE(s.isPlaying());
  // The starting frame adds no time. Had its 0.1 s counted, the clip would reach 1 s here and
  // already have stopped.
  frames(9);  // 0.9 s of the 1 s clip
  EXPECT_TRUE(s.isPlaying());
  frames(1);
  EXPECT_FALSE(s.isPlaying());
}

struct Sink : TraceSink {
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& f) override {
    // Type and fields are copied, so the test can read them after the call has returned.
    events.emplace_back(std::string(type), f);
  }
};

TEST_F(Sound, TracesWhatWouldPlay) {
  Sink sink;
  world.setTraceSink(&sink);
  SceneObject& car = world.createObject("Car");
  SceneObject& sounds = world.createObject("Sounds", &car.transform());
  source("skid", false, &sounds).playOneShot({"skid"});
  // The sink is a local and dies before the fixture's world, so the world must let go of it first.
  world.setTraceSink(nullptr);
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].first, "sound");
  auto& f = sink.events[0].second;
  EXPECT_EQ(f[0], (std::pair<std::string, std::string>{"clip", "skid"}));
  // The trace gives the path from the root, not just the object's name. The fields are checked by
  // position, so their order matters.
  EXPECT_EQ(f[1], (std::pair<std::string, std::string>{"object", "Car/Sounds"}));
  EXPECT_EQ(f[2], (std::pair<std::string, std::string>{"kind", "oneShot"}));
}

}  // namespace
