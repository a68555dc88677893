// The menu screens as the game ships them (the scene files under assets/), run for a while:
// what their moving parts stream and turn must be found and must stay where it belongs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {

class MenuScenes : public ::testing::Test {
 protected:
  // LIMO_ASSET_DIR comes from the build and points at the real scene files. The stderr switch is
  // not part of this object, so the destructor has to turn it back on for the tests that run
  // afterwards.
  MenuScenes() : files(LIMO_ASSET_DIR) {
    platform::setLogToStderr(false);
    world.setSceneLoader(&files);
  }
  ~MenuScenes() override { platform::setLogToStderr(true); }

  // Steps whole frames of 1/60 s, so 0.1 s is 6 frames and 12 s is 720. The ASSERT returns from
  // this helper only, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE: otherwise a test
  // would go on without its scene.
  void open(const std::string& scene, float seconds) {
    ASSERT_TRUE(world.loadSceneNow(scene));
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0f / 60);
  }
  platform::SceneObject& at(const std::string& path) {
    platform::SceneObject* o = world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string texture(const std::string& path) {
    return at(path).getComponent<platform::ui::RawImage>()->texture;
  }

  // Declared before the world, so it is built first and destroyed last and outlives whatever the
  // world logs.
  platform::LogCapture log;
  platform::World world;
  platform::scene::SceneFiles files;
};

TEST_F(MenuScenes, GarageCarTurnsWithItsTableAndStaysFrozenOnIt) {
  ASSERT_NO_FATAL_FAILURE(open("Garage", 0.1f));
  platform::Transform& table = at("Turntable").transform();
  platform::Transform& limo = at("Turntable/Limousine").transform();
  platform::Vec3 before = limo.localPosition();
  float yaw0 = table.localEulerAngles().y;
  for (int i = 0; i < 180; ++i) world.frame(1.0f / 60);
  // 180 frames are 3 s. Adding 360 before the fmod keeps the result positive across the wrap: from
  // 350 to 26 the difference is -324, which becomes 36.
  float turned = std::fmod(table.localEulerAngles().y - yaw0 + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 36, 2);  // 12 degrees a second
  // The position is relative to the table, so the turning itself does not change it.
  EXPECT_LT((limo.localPosition() - before).length(), 0.01f) << "the car slid or fell on the table";
  EXPECT_NEAR(limo.localEulerAngles().y, 330, 0.5f);
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
}

TEST_F(MenuScenes, LevelTilesStreamTheirOwnLevelsPictures) {
  ASSERT_NO_FATAL_FAILURE(open("LevelSelection", 12));
  for (int n = 1; n <= 10; ++n) {
    std::string tile = "Canvas/Levels/Level" + std::to_string(n);
    EXPECT_EQ(at(tile + "/Caption").getComponent<platform::ui::Text>()->text, "Level " + std::to_string(n));
    // The picture on top has been streamed by now (not the scene's first look).
    std::string shown = texture(tile + "/Intro/" + at(tile + "/Intro").transform().child(1).object().name());
    // The dash after the number matters: without it the search for Level1 would also accept a
    // picture of Level10.
    EXPECT_NE(shown.find("LevelIntroImages/Level" + std::to_string(n) + "-"), std::string::npos) << shown;
  }
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
  // Matched by part of the warning's wording, so rewording that message would make this check pass
  // without testing anything.
  EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "fewer than the slideshow"));
}

TEST_F(MenuScenes, FreeRideCardPlaysTheHeartsLoopAndTheCareerCardHasPicturesEnough) {
  ASSERT_NO_FATAL_FAILURE(open("ModeSelection", 3.0f));  // frames from 2.4 s on
  EXPECT_NE(texture("Canvas/FreeMode/Video").find("LimoHearts/Frame"), std::string::npos);
  EXPECT_FALSE(at("Canvas/FreeMode/Video/Bg").activeSelf());
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
  EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "fewer than the slideshow"));
}

TEST_F(MenuScenes, MainMenuBackgroundAndLogoRunWithoutComplaint) {
  ASSERT_NO_FATAL_FAILURE(open("MainMenu", 8));
  // After 480 frames the title has to be at height 0 relative to its parent.
  EXPECT_NEAR(at("Canvas/Logo/Title").transform().localPosition().y, 0, 1e-3f);
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
  EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "fewer than the slideshow"));
}

}  // namespace
