// Free ride as the game ships it (assets/scenes/FreeMode.json): the screen is the chase camera's,
// upright behind the limousine; "c" cycles the level's views and the smooth rig after them, and
// the accelerator drives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/camera/CamSmoothFollowScript.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraOrbitScript.h"
#include "game/camera/SmoothCameraAdvanced.h"
#include "game/state/Constansts.h"
#include "game/state/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneFiles.h"

namespace {

using platform::Vec3;

// Loads the shipped scene into a fresh world for each test and steps it at 60 frames a second.
// Tests call open() first, then look objects up by path.
class FreeModeScene : public ::testing::Test {
 protected:
  // The game's static state outlives a world, so it is reset before the scene loads, and again in
  // the destructor for whatever test runs next.
  FreeModeScene() : files(LIMO_ASSET_DIR) {
    platform::setLogToStderr(false);
    game::state::Constansts::resetForTests();
    game::state::Constants::resetForTests();
    world.setSceneLoader(&files);
  }
  ~FreeModeScene() override {
    game::state::Constansts::resetForTests();
    game::state::Constants::resetForTests();
    platform::setLogToStderr(true);
  }

  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0f / 60);
  }
  // A failed ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well. The 90 frames that follow let the scene's scripts start and the chase camera
  // move before anything is measured.
  void open() {
    ASSERT_TRUE(world.loadSceneNow("FreeMode"));
    run(1.5f);
  }
  // A missing path fails the test but still returns a fresh, empty object, so the caller's
  // reference is valid and the run goes on to its other checks.
  platform::SceneObject& at(const std::string& path) {
    platform::SceneObject* o = world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : world.createObject("missing " + path);
  }

  /// The camera whose picture fills the screen: of the cameras drawing this frame over the
  /// whole screen, the one drawn last (by depth, then scene order, as the renderer draws them).
  const platform::render::Camera* screenCamera() const {
    std::vector<const platform::render::Camera*> drawing;
    std::vector<const platform::Transform*> stack;
    const auto& roots = world.rootTransforms();
    // Roots and children are pushed in reverse so that they pop in scene order, a parent before
    // its children and a whole branch before its next sibling.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      const platform::Transform* t = stack.back();
      stack.pop_back();
      // Skipping an inactive object also drops its children, which cannot be active in the
      // hierarchy either.
      if (!t->object().activeInHierarchy()) continue;
      if (auto* cam = t->object().getComponent<platform::render::Camera>()) {
        bool fullScreen = cam->viewportPosition.x == 0 && cam->viewportPosition.y == 0 &&
                          cam->viewportSize.x == 1 && cam->viewportSize.y == 1;
        if (cam->enabled() && cam->shown() && fullScreen) drawing.push_back(cam);
      }
      const auto& ch = t->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    // The sort has to be stable: cameras of equal depth keep their scene order, so with depths 0,
    // 1, 1 the third is drawn last and fills the screen.
    std::stable_sort(drawing.begin(), drawing.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    return drawing.empty() ? nullptr : drawing.back();
  }

  platform::LogCapture log;
  platform::World world;
  platform::scene::SceneFiles files;
};

TEST_F(FreeModeScene, TheScreenIsTheChaseCameraUprightBehindAndAboveTheCar) {
  ASSERT_NO_FATAL_FAILURE(open());
  const platform::render::Camera* cam = screenCamera();
  ASSERT_NE(cam, nullptr);
  // A camera left on by nothing (the crash camera, which only the level's crash counting
  // switches off) drew over this one: a still view from the town's corner, no car in it.
  EXPECT_EQ(cam->object().name(), "Main Camera");

  const platform::Transform& view = at("Main Camera").transform();
  const platform::Transform& car = at("Limousine").transform();
  Vec3 offset = view.position() - car.position();
  // Projecting the offset on the car's forward direction gives a signed distance: below -5 means
  // more than five units behind, whichever way the car faces in the town.
  EXPECT_LT(platform::dot(offset, car.forward()), -5) << "not behind the car";
  EXPECT_GT(offset.y, 2) << "not above the car";
  // An upright view has an up.y of 1; 0.8 leaves room for about 37° of tilt, enough for a camera
  // looking down at the car.
  EXPECT_GT(view.up().y, 0.8f) << "the view is tilted or upside down";
  EXPECT_GT(platform::dot(view.forward(), car.position() - view.position()), 0) << "looks away from the car";
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
  EXPECT_FALSE(log.contains(platform::LogLevel::Warning, ""));
}

TEST_F(FreeModeScene, CKeyCyclesTheViewsAndTheAcceleratorDrivesTheCar) {
  ASSERT_NO_FATAL_FAILURE(open());
  platform::SceneObject& main = at("Main Camera");
  auto* manager = main.getComponent<game::camera::CameraManager>();
  auto* chase = main.getComponent<game::camera::CamSmoothFollowScript>();
  auto* orbit = main.getComponent<game::camera::CameraOrbitScript>();
  ASSERT_TRUE(manager && chase && orbit);

  // The key is held for one frame and released for another, so consecutive taps count as separate
  // presses instead of one long one.
  auto tap = [&](const char* key) {
    world.input().scripted().pressKey(key);
    world.frame(1.0f / 60);
    world.input().scripted().releaseKey(key);
    world.frame(1.0f / 60);
  };
  tap("c");
  EXPECT_EQ(manager->cameraChangeCount, 1);
  EXPECT_TRUE(orbit->enabled());
  EXPECT_FALSE(chase->enabled());
  // With the first tap this makes five, which takes the count from 1 to 5, the last view before it
  // wraps to 0.
  for (int i = 0; i < 4; ++i) tap("c");
  auto* rig = main.getComponent<game::camera::SmoothCameraAdvanced>();
  ASSERT_TRUE(rig);
  EXPECT_EQ(manager->cameraChangeCount, 5) << "after the bonnet, free ride's smooth rig";
  EXPECT_TRUE(rig->enabled());
  EXPECT_FALSE(chase->enabled());
  tap("c");
  EXPECT_EQ(manager->cameraChangeCount, 0) << "the sixth press goes back to the chase view";
  EXPECT_FALSE(rig->enabled());
  EXPECT_TRUE(chase->enabled());
  // The search covers the whole scene, so this also shows that no other full-screen camera was
  // left drawing over the main one after the full cycle.
  EXPECT_EQ(screenCamera(), main.getComponent<platform::render::Camera>());

  const platform::Transform& car = at("Limousine").transform();
  // A copy, while car is a reference that follows the limousine: the distance below runs from here
  // to wherever the car ends up.
  Vec3 start = car.position();
  world.input().scripted().pressKey("up");
  run(3);
  world.input().scripted().releaseKey("up");
  // Measured along the car's final heading, so rolling backwards or sliding sideways does not
  // count as driving ahead.
  EXPECT_GT(platform::dot(car.position() - start, car.forward()), 8) << "the car did not drive ahead";
  Vec3 offset = main.transform().position() - car.position();
  EXPECT_LT(platform::dot(offset, car.forward()), -5) << "the chase camera did not follow";
}

}  // namespace
