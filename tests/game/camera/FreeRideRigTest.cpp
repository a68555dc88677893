// Free ride as it ships (assets/scenes/FreeMode.json): the smooth rig is the view after the
// bonnet, follows the limousine from behind, and with the car backed up to the office block at
// the avenue's side its camera stands out in the street at the block's face, not inside it.
#include <gtest/gtest.h>

#include <string>

#include "game/camera/CameraManager.h"
#include "game/camera/SmoothCameraAdvanced.h"
#include "game/state/Constansts.h"
#include "game/state/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneFiles.h"

namespace {

using platform::Vec3;

class FreeRideRig : public ::testing::Test {
 protected:
  FreeRideRig() : files(LIMO_ASSET_DIR) {
    platform::setLogToStderr(false);
    game::state::Constansts::resetForTests();
    game::state::Constants::resetForTests();
    world.setSceneLoader(&files);
  }
  ~FreeRideRig() override {
    game::state::Constansts::resetForTests();
    game::state::Constants::resetForTests();
    platform::setLogToStderr(true);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0f / 60);
  }
  void tap(const char* key) {
    world.input().scripted().pressKey(key);
    world.frame(1.0f / 60);
    world.input().scripted().releaseKey(key);
    world.frame(1.0f / 60);
  }
  /// Opens free ride and presses "c" until the rig's view shows.
  void toRigView() {
    ASSERT_TRUE(world.loadSceneNow("FreeMode"));
    run(1.5f);
    main = world.findByPath("Main Camera");
    car = world.findByPath("Limousine");
    ASSERT_TRUE(main && car);
    manager = main->getComponent<game::camera::CameraManager>();
    rig = main->getComponent<game::camera::SmoothCameraAdvanced>();
    ASSERT_TRUE(manager && rig);
    ASSERT_FALSE(rig->enabled());
    for (int i = 0; i < 5; ++i) tap("c");
    ASSERT_EQ(manager->cameraChangeCount, 5);
    ASSERT_TRUE(rig->enabled());
  }

  platform::LogCapture log;
  platform::World world;
  platform::scene::SceneFiles files;
  platform::SceneObject* main = nullptr;
  platform::SceneObject* car = nullptr;
  game::camera::CameraManager* manager = nullptr;
  game::camera::SmoothCameraAdvanced* rig = nullptr;
};

TEST_F(FreeRideRig, TheRigFollowsTheLimousineFromBehindWithTheDefaultBindings) {
  ASSERT_NO_FATAL_FAILURE(toRigView());
  EXPECT_EQ(rig->target.get(), car);
  EXPECT_EQ(rig->controls.size(), 5u);
  run(2);
  const platform::Transform& cam = main->transform();
  Vec3 offset = cam.position() - car->transform().position();
  EXPECT_NEAR(platform::dot(offset, car->transform().forward()), -rig->distance.current(), 0.5f);
  EXPECT_NEAR(offset.y, rig->height.current(), 0.5f);
  EXPECT_GT(platform::dot(cam.forward(), car->transform().position() - cam.position()), 0);
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
}

TEST_F(FreeRideRig, BackedUpToABuildingTheCameraStaysOutsideIt) {
  ASSERT_NO_FATAL_FAILURE(toRigView());
  // The office block stands at x 58.5 … 72.5, z −41.5 … −27.5; the car faces away from it,
  // its boot 2.3 m from the wall, where the rig's wanted place (9 m back) is inside.
  car->transform().setPosition({53, 0.4f, -35});
  car->transform().setEulerAngles({0, 270, 0});
  run(2);
  Vec3 at = main->transform().position();
  EXPECT_LT(at.x, 58.5f) << "the camera went into the building";
  EXPECT_GT(at.x, 56.5f) << "pulled in to the wall's face, behind the boot";
  EXPECT_NEAR(at.y, 1.6f + 2, 0.3f) << "a little above the ray's hit";
}

}  // namespace
