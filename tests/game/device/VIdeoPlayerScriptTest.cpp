// The frame-sequence player: the loop's timings with ten frames, the "FadeOut" flag of
// "SceneBg" on a "FreeMode" object only (and the later write winning), and a missing frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/device/VIdeoPlayerScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Picture.h"
#include "platform/ui/RawImage.h"

using game::device::VIdeoPlayerScript;
using platform::SceneObject;
using platform::World;

namespace {

constexpr float kStep = 0.005f;  // fine frames, so that waits end close to their times

struct Player : ::testing::Test {
  // The folder name carries the test's name and the process id, so tests running side by side in
  // several processes never write into each other's frames.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("limo-frames-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
  World world;
  SceneObject* sceneBg = nullptr;
  platform::anim::Animator* fader = nullptr;
  SceneObject* screen = nullptr;
  SceneObject* bg = nullptr;
  VIdeoPlayerScript* player = nullptr;

  void SetUp() override {
    // Process ids are reused, so a folder left by an interrupted run could still hold frames that
    // a test needs to be missing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Intro");
    platform::device::Services::of(world).setStreamingAssetsDir(dir);
    sceneBg = &world.createObject("SceneBg");
    fader = &sceneBg->addComponent<platform::anim::Animator>();
    fader->clip = "Fade";
    fader->parameter = "FadeOut";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void frames(int count) {
    // The same 2 by 2 red picture serves for every frame. The tests tell frames apart by their
    // file path, not by what they show.
    auto png = platform::render::ImageCodec::encodePng(platform::render::Picture::filled(2, 2, 255, 0, 0));
    // Numbering starts at 1, so Frame1.png ends up as frameSprites[0].
    for (int i = 1; i <= count; ++i)
      platform::render::ImageCodec::writeFile(dir / "Intro" / ("Frame" + std::to_string(i) + ".png"), png);
  }
  void make(const std::string& name, int numberOfFrames, float repeatAfter) {
    screen = &world.createObject(name);
    // The object stays inactive while its fields are filled in and is switched on last, so the
    // player never begins its loop with default values.
    screen->setActive(false);
    screen->addComponent<platform::ui::RawImage>();
    bg = &world.createObject("Bg", &screen->transform());
    player = &screen->addComponent<VIdeoPlayerScript>();
    player->numberOfFrames = numberOfFrames;
    player->repeatAfterTime = repeatAfter;
    player->framePrefix = "/Intro/Frame";
    screen->setActive(true);
  }
  std::string file(int n) const { return (dir / "Intro" / ("Frame" + std::to_string(n) + ".png")).string(); }

  // What happened when, sampled every frame up to `seconds`.
  struct Change {
    float at;
    std::string what;
  };
  std::vector<Change> record(float seconds) {
    std::vector<Change> out;
    // No frame path equals "?", so the first sample is logged as a change whatever the texture is.
    // The backdrop and the flag start from their present values instead, and log real changes
    // only.
    std::string texture = "?";
    bool bgShown = bg->activeSelf(), fade = fader->getBool("FadeOut");
    // Rounding keeps the frame count right when the division lands just below a whole number: 9 s
    // at 0.005 s a frame gives 1800 frames.
    for (int i = 1, n = static_cast<int>(std::lround(seconds / kStep)); i <= n; ++i) {
      world.frame(kStep);
      // Multiplying the index avoids the error that would build up from adding the step hundreds
      // of times.
      float t = i * kStep;
      const std::string& now = screen->getComponent<platform::ui::RawImage>()->texture;
      if (now != texture) out.push_back({t, "frame " + now}), texture = now;
      if (bg->activeSelf() != bgShown)
        bgShown = !bgShown, out.push_back({t, bgShown ? "bg shown" : "bg hidden"});
      if (fader->getBool("FadeOut") != fade) fade = !fade, out.push_back({t, fade ? "fade on" : "fade off"});
    }
    return out;
  }
  // Finds the nth matching entry, counted from 1. The count drops only on a match, because &&
  // skips the decrement otherwise. The result is -1 when there is no such entry, so tests check
  // "never happened" with a value below 0.
  static float when(const std::vector<Change>& log, const std::string& what, int nth = 1) {
    for (const Change& c : log)
      if (c.what == what && --nth == 0) return c.at;
    return -1;
  }
};

TEST_F(Player, TenFramesLoopWithTheirTimings) {
  frames(10);
  make("FreeMode", 10, 3);
  auto log = record(9);
  EXPECT_NEAR(when(log, "fade on"), 1.0f, 0.02f);
  EXPECT_NEAR(when(log, "bg hidden"), 2.4f, 0.02f);
  EXPECT_NEAR(when(log, "frame " + file(1)), 2.4f, 0.02f);
  // Nine steps lie between frame 1 and frame 10, so 1.08 s means 0.12 s for each frame.
  EXPECT_NEAR(when(log, "frame " + file(10)) - when(log, "frame " + file(1)), 1.08f, 0.05f);
  float reveal = when(log, "bg shown");
  EXPECT_NEAR(reveal - when(log, "frame " + file(10)), 0.5f, 0.02f);
  EXPECT_NEAR(when(log, "fade off") - reveal, 2.8f, 0.02f);
  EXPECT_NEAR(when(log, "fade on", 2) - reveal, 3.0f, 0.02f);
  // The second round repeats the opening: the flag rises 3 s after the reveal, and frame 1 follows
  // 1.4 s later, just as it went from 1.0 to 2.4 s at first.
  EXPECT_NEAR(when(log, "frame " + file(1), 2) - reveal, 4.4f, 0.03f);
  // A second round has begun by now, so a size of ten also shows that looping does not append the
  // frames again.
  EXPECT_EQ(player->frameSprites.size(), 10u);
}

TEST_F(Player, AShortRepeatIsOverwrittenByTheLaterFadeOff) {
  frames(10);
  make("FreeMode", 10, 1);
  // The reveal comes near 2.4 + 1.08 + 0.5 = 3.98 s and the lowering near 6.78 s, so 7.2 s covers
  // both and ends before the second reveal near 7.96 s.
  auto log = record(7.2f);
  // The next loop raises the flag 1 s after the reveal (it is still up) and runs its frames
  // 1.4 s later; this loop's lowering at 2.8 s comes after and holds.
  float reveal = when(log, "bg shown");
  EXPECT_NEAR(when(log, "frame " + file(1), 2) - reveal, 2.4f, 0.03f);
  EXPECT_NEAR(when(log, "fade off") - reveal, 2.8f, 0.02f);
  EXPECT_LT(when(log, "fade on", 2), 0);
  EXPECT_FALSE(fader->getBool("FadeOut"));
}

TEST_F(Player, OtherNamesLeaveSceneBgAlone) {
  frames(3);
  make("MenuVideo", 3, 0.5f);
  auto log = record(8);
  EXPECT_LT(when(log, "fade on"), 0);
  // The second reveal proves that the loop really went round, so the missing fade is not just a
  // player that never ran.
  EXPECT_GT(when(log, "bg shown", 2), 0);
}

TEST_F(Player, AMissingFrameStopsLoadingAndPlaysEmpty) {
  frames(4);
  platform::LogCapture errors;
  make("MenuVideo", 6, 3);
  auto log = record(4);
  EXPECT_EQ(errors.count("Frame5.png"), 1);
  EXPECT_FALSE(errors.contains("Frame6.png"));
  EXPECT_EQ(player->frameSprites[3], file(4));
  // The failed frame still has its entry, at index 4 for frame 5, and the entry is left empty.
  EXPECT_TRUE(player->frameSprites[4].empty());
  EXPECT_GT(when(log, "frame "), 0);  // frame 5 shows as an empty texture
}

}  // namespace
