/*
 * Checks that a camera's vertical field of view grows only when the screen's shape would show less
 * than a minimum angle across, first in the bare calculation and then in the component as the
 * window changes between frames.
 */
#include <gtest/gtest.h>

#include "game/menus/CameraFitWidth.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using game::menus::CameraFitWidth;

TEST(CameraFitWidth, WidensTheViewOnlyWhereTheScreenIsTooNarrowForIt) {
  // At 16:9 a vertical 42° already spans 2 atan(tan 21° × 16/9), about 68.6° across, which is more
  // than 66, so it stays.
  struct Case {
    float vertical, minAcross, aspect, expected;
  } cases[] = {
      {42, 66, 16.0f / 9, 42},     // wide enough: the scene's view
      {42, 66, 1, 66},             // square: as much up and down as across
      {42, 66, 4.0f / 3, 51.94f},  // 2 atan(tan 33° × 3/4)
      {42, 66, 0, 42},             // no screen yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    EXPECT_NEAR(CameraFitWidth::fittedFov(c.vertical, c.minAcross, c.aspect), c.expected, 0.05f);
  }
}

TEST(CameraFitWidth, FollowsTheWindowWhenItChangesShapeAndGoesBackToTheScenesView) {
  platform::World world;
  world.input().setScreenSize(1280, 720);
  platform::SceneObject& o = world.createObject("Main Camera");
  auto& camera = o.addComponent<platform::render::Camera>();
  camera.fieldOfView = 42;
  o.addComponent<CameraFitWidth>().minHorizontalFov = 66;
  world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 42);
  world.input().setScreenSize(720, 720);
  world.frame(1.0f / 60);
  EXPECT_NEAR(camera.fieldOfView, 66, 0.05f);
  // The fit must start from the scene's own 42 again: working from the widened 66 would leave the
  // camera wide for good.
  world.input().setScreenSize(2560, 1080);
  world.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 42);
}
