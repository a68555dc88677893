/*
 * Steps a World frame by frame through scene changes and counts the frames that pass before a
 * named scene is current. The Start and LoadingScene fixtures carry the scripts under test, while
 * the other scenes hold just a marker object. The destination goes through the static
 * Constansts::SceneToLoad, so a test sets it before the loading scene opens, and the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "game/state/Constansts.h"
#include "game/state/LoadingScript.h"
#include "game/state/MainLoadingScene.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "support/FixtureScenes.h"

using namespace game::state;
using platform::World;

namespace {

constexpr float kFrame = 1.0f / 60;

struct SceneFlow : ::testing::Test {
  World world;
  testing_support::FixtureScenes scenes;

  void SetUp() override {
    Constansts::resetForTests();
    auto marker = [](const char* name) {
      return [name](World& w) { w.createObject(std::string(name) + "Marker"); };
    };
    scenes.add("Start", [](World& w) { w.createObject("Loader").addComponent<MainLoadingScene>(); })
        .add("MainMenu", marker("MainMenu"))
        .add("LoadingScene", [](World& w) { w.createObject("Loading").addComponent<LoadingScript>(); })
        .add("Garage", marker("Garage"))
        .add("LevelSelection", marker("LevelSelection"))
        .add("Level", marker("Level"));
    world.setSceneLoader(&scenes);
  }
  void TearDown() override { Constansts::resetForTests(); }

  /// Runs frames until `scene` is loaded; returns the number of frames it took (or -1).
  int framesUntil(const std::string& scene, int limit = 2000) {
    // The scene is compared after the frame has run, so a load finished by the first call to frame
    // counts as 1, not 0.
    for (int i = 1; i <= limit; ++i) {
      world.frame(kFrame);
      if (world.currentScene() == scene) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(SceneFlow, ColdStartOpensTheMainMenuAfterThreeSecondsInLandscape) {
  platform::LogCapture log;
  platform::device::setOrientation(platform::device::Orientation::Portrait);
  ASSERT_TRUE(world.loadSceneNow("Start"));
  int frames = framesUntil("MainMenu");
  EXPECT_EQ(frames, 181);  // started in frame 1; 3 s of game time later
  EXPECT_EQ(platform::device::orientation(), platform::device::Orientation::LandscapeLeft);
  EXPECT_TRUE(log.contains("landscape"));
}

TEST_F(SceneFlow, EveryRouteThroughTheLoadingScreenWaitsFourSeconds) {
  for (const char* target : {"Garage", "LevelSelection", "Level", "MainMenu"}) {
    Constansts::SceneToLoad = target;
    world.loadScene("LoadingScene");
    // loadScene takes effect in the next frame, which is spent here; the count below then needs
    // one starting frame plus 4 x 60 = 240.
    ASSERT_EQ(framesUntil("LoadingScene"), 1);
    EXPECT_EQ(framesUntil(target), 241) << target;  // 4 s at 60 frames a second, no ads manager
  }
}

TEST_F(SceneFlow, WaitBegunWhilePausedNeverEndsButLeavingAtScaleOneDoes) {
  Constansts::SceneToLoad = "MainMenu";
  world.time().setTimeScale(0);
  ASSERT_TRUE(world.loadSceneNow("LoadingScene"));
  // At scale one, 600 frames would be 10 s, well past the 4 s wait.
  EXPECT_EQ(framesUntil("MainMenu", 600), -1);
  // The pause menu sets time scale 1 before it leaves through the loading screen.
  world.time().setTimeScale(1);
  world.loadScene("LoadingScene");
  EXPECT_GT(framesUntil("MainMenu"), 0);
}

TEST_F(SceneFlow, LoadingScreenWithAnAdsManagerDoesNotWarn) {
  platform::SceneObject& ads = world.createObject("AdsManager");
  // Without this the scene load would remove the object before LoadingScript runs.
  ads.setSurvivesLoads(true);
  platform::LogCapture log;
  Constansts::SceneToLoad = "Garage";
  ASSERT_TRUE(world.loadSceneNow("LoadingScene"));
  world.frame(kFrame);
  EXPECT_FALSE(log.contains("no \"AdsManager\""));
  // One of the usual 241 frames has already run above.
  EXPECT_EQ(framesUntil("Garage"), 240);
  EXPECT_NE(world.find("AdsManager"), nullptr);
}
