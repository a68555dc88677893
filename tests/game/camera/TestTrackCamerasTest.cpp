// The test track as it ships: its main camera carries the switcher's camera set, the limousine
// its cockpit and wheel markers, trackside cameras stand along the road, the key hints name the
// track's keys and "r" starts the track again.
#include <gtest/gtest.h>

#include "game/camera/RCCCamManager.h"
#include "game/camera/RCCCarCamera.h"
#include "game/camera/RCCCockpitCamera.h"
#include "game/camera/RCCMainFixedCam.h"
#include "game/state/Constants.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Text.h"

using namespace game::camera;
using platform::SceneObject;
using platform::render::Camera;

namespace {

constexpr float kFrame = 1.0f / 60;

struct TestTrack : ::testing::Test {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  SceneObject* limo = nullptr;
  SceneObject* cam = nullptr;
  RCCCamManager* manager = nullptr;

  void SetUp() override {
    game::state::Constants::resetForTests();
    world.setSceneLoader(&files);
    ASSERT_TRUE(world.loadSceneNow("TestTrack"));
    run(0.5f);
    find();
  }
  void find() {
    limo = world.findWithTag("Car");
    cam = world.find("Main Camera");
    ASSERT_TRUE(limo && cam);
    manager = cam->getComponent<RCCCamManager>();
    ASSERT_NE(manager, nullptr);
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) world.frame(kFrame);
  }
  void tap(const char* key) {
    world.input().scripted().pressKey(key);
    world.frame(kFrame);
    world.input().scripted().releaseKey(key);
    world.frame(kFrame);
  }
};

}  // namespace

TEST_F(TestTrack, CCyclesEveryViewOfTheSwitcherOnce) {
  EXPECT_EQ(manager->target.get(), limo);
  // The limousine's own camera settings: a long car wants the chase camera farther back.
  RCCCarCamera* chase = cam->getComponent<RCCCarCamera>();
  EXPECT_FLOAT_EQ(chase->distance, 9);
  auto* trackside = world.find("TracksideCameras")->getComponent<RCCMainFixedCam>();
  ASSERT_EQ(trackside->cams.size(), 4u);

  // The driver input sends "ChangeCamera" for the same key: still one view per press.
  for (int want : {1, 2, 3, 4, 0}) {
    tap("c");
    run(0.2f);
    ASSERT_EQ(manager->cameraChangeCount, want);
    bool tracksideShows = want == RCCCamManager::kTrackside;
    // At the start the first trackside camera has the car within reach.
    EXPECT_EQ(trackside->cams[0]->enabled(), tracksideShows) << want;
    EXPECT_EQ(cam->getComponent<Camera>()->enabled(), !tracksideShows) << want;
    if (want == RCCCamManager::kCockpit) {
      EXPECT_EQ(cam->transform().parent(), &limo->transform());
      SceneObject& marker = limo->getComponentInChildren<RCCCockpitCamera>()->object();
      EXPECT_LT(platform::distance(cam->transform().position(), marker.transform().position()), 1e-3f);
    }
  }
  EXPECT_EQ(cam->transform().parent(), nullptr);
}

TEST_F(TestTrack, TheKeyHintsNameTheCameraAndResetKeysAndRStartsTheTrackAgain) {
  SceneObject* hints = world.findByPath("Canvas/KeyHints");
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->activeInHierarchy());  // a desk: the hints in place of the touch controls
  EXPECT_FALSE(world.findByPath("Canvas/Controls")->activeSelf());
  const std::string& words = hints->getComponentInChildren<platform::ui::Text>()->text;
  EXPECT_NE(words.find("C  cycle cameras"), std::string::npos) << words;
  EXPECT_NE(words.find("R  reset"), std::string::npos) << words;

  world.input().scripted().pressKey("up");
  run(3);
  world.input().scripted().releaseKey("up");
  ASSERT_GT(limo->transform().position().z, 10);
  tap("r");
  find();
  EXPECT_LT(limo->transform().position().z, 1);
  EXPECT_EQ(manager->cameraChangeCount, 0);
}
