/*
 * Exercises the single camera components without the manager: each test adds one to a camera
 * object, steps the world at 60 frames a second and checks the resulting pose or angles. The
 * smoothed chase camera gets hundreds of frames to settle, while the others are checked after a
 * few. Touches and axis values are scripted between frames and take effect in the next one. The
 * clamp test needs no scene, as it calls static functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/camera/CamFixTo.h"
#include "game/camera/CamSmoothFollowScript.h"
#include "game/camera/CameraOrbitScript.h"
#include "game/camera/RCCCameraOrbit.h"
#include "game/camera/TopViewCameraScript.h"
#include "game/camera/VehicleCamera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace game::camera;
using platform::SceneObject;
using platform::Vec3;
using platform::World;

namespace {

constexpr float kFrame = 1.0f / 60;

// A car tagged "Car" with its "COM" marker at its origin, and a camera object.
struct Scene {
  World world;
  SceneObject* car = nullptr;
  SceneObject* com = nullptr;
  SceneObject* cam = nullptr;
  explicit Scene(Vec3 carAt = {}, float carYaw = 0) {
    car = &world.createObject("Car");
    car->setTag("Car");
    car->transform().setPosition(carAt);
    car->transform().setEulerAngles({0, carYaw, 0});
    // The marker keeps its local origin, so its world position equals the car's and either can
    // serve as the orbit centre.
    com = &world.createObject("COM", &car->transform());
    cam = &world.createObject("Camera");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  float camYaw() const { return cam->transform().eulerAngles().y; }
};

// The shorter way round between two headings, from 0 to 180. For 359 and 1 the raw difference is
// 358, which becomes 2, so a yaw just below a full turn still counts as close to zero.
float angleDiff(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

TEST(CamSmoothFollowScript, SettlesBehindAndAboveAStandingCarFromTheFirstFrame) {
  // Far from the origin: the first frame must not read the car's position as a jump.
  Scene s({300, 0, 200}, 0);
  s.cam->transform().setPosition({300, 5, 190});
  auto& f = s.cam->addComponent<CamSmoothFollowScript>();
  // Ten seconds to settle. Had the first frame counted as a move from the origin, the heading
  // would swing towards about 56 degrees (300 across, 200 ahead), and a standing car gives no
  // travel to turn it back.
  s.frames(600);
  EXPECT_EQ(f.target.get(), s.com);
  Vec3 p = s.cam->transform().position();
  EXPECT_NEAR(p.x, 300, 0.01f);
  EXPECT_NEAR(p.z, 190, 0.01f);
  EXPECT_NEAR(p.y, 5, 0.01f);
  // Looking at the point height · viewHeightRatio above the car.
  Vec3 toLook = (Vec3{300, 2.5f, 200} - p).normalized();
  // A dot product above 0.9999 allows an error of about 0.8 degrees.
  EXPECT_GT(platform::dot(s.cam->transform().forward(), toLook), 0.9999f);
}

TEST(CamSmoothFollowScript, AStandingCarTurningInPlaceKeepsTheHeadingUnlessFollowVelocityIsOff) {
  for (bool followVelocity : {true, false}) {
    SCOPED_TRACE(followVelocity ? "follow velocity" : "follow heading");
    Scene s;
    s.cam->transform().setPosition({0, 5, -10});
    auto& f = s.cam->addComponent<CamSmoothFollowScript>();
    f.followVelocity = followVelocity;
    s.frames(120);
    // Turns the car without moving it, so there is no direction of travel. Only the mode that
    // follows the car's heading should swing round to 90.
    s.car->transform().setEulerAngles({0, 90, 0});
    s.frames(600);
    EXPECT_NEAR(angleDiff(s.camYaw(), followVelocity ? 0 : 90), 0, 0.5f);
  }
}

TEST(CamSmoothFollowScript, HeadsAlongTheDirectionOfTravel) {
  Scene s;
  s.cam->transform().setPosition({0, 5, -10});
  auto& f = s.cam->addComponent<CamSmoothFollowScript>();
  s.frames(10);
  // The car slides sideways along +x at 10 m/s while still facing +z.
  for (int i = 0; i < 600; ++i) {
    // A sixth of a metre each frame, about 100 m in all. The car's own yaw stays 0, so a heading
    // of 90 can come only from its movement.
    s.car->transform().setPosition(s.car->transform().position() + Vec3{10 * kFrame, 0, 0});
    s.frames(1);
  }
  EXPECT_NEAR(f.smoothTargetAngle(), 90, 0.5f);
  EXPECT_NEAR(angleDiff(s.camYaw(), 90), 0, 1.0f);
  // On the -x side, behind the travel and not behind the car's nose, with a metre of slack on the
  // 10 m distance.
  EXPECT_LT(s.cam->transform().position().x, s.car->transform().position().x - 9);
}

TEST(TopViewCameraScript, LooksStraightDownAndTurnsWithTheCar) {
  for (float yaw : {0.0f, 90.0f, 215.0f}) {
    SCOPED_TRACE(yaw);
    Scene s({4, 0, -3}, yaw);
    auto& top = s.cam->addComponent<TopViewCameraScript>();
    top.distance = 12;
    // Two frames are enough for an exact match because this view does not ease into place.
    s.frames(2);
    const platform::Transform& t = s.cam->transform();
    EXPECT_NEAR((t.position() - Vec3{4, 12, -3}).length(), 0, 1e-4f);
    EXPECT_NEAR(t.forward().y, -1, 1e-4f);
    // The top of the picture is the car's front, whichever way it faces.
    EXPECT_GT(platform::dot(t.up(), s.car->transform().forward()), 0.9999f);
  }
}

TEST(CameraOrbitScript, SwipesAboveTheBottomFifthTurnItAndPitchStaysInItsLimits) {
  Scene s;
  auto& orbit = s.cam->addComponent<CameraOrbitScript>();
  orbit.xspeed = 10;
  orbit.yspeed = 10;
  s.frames(1);
  platform::input::ScriptedInput& in = s.world.input().scripted();
  // 1280 x 720: the bottom fifth ends at y = 144.
  in.touchDown(1, {100, 100});
  s.frames(1);
  in.touchMove(1, {150, 100});
  s.frames(1);
  // The orbit starts at yaw 35 and pitch 25. The 50 px swipe at y = 100 lies below the 144 limit
  // and adds nothing.
  EXPECT_FLOAT_EQ(orbit.yaw(), 35);  // the pedals' area does not orbit
  in.touchUp(1);
  // Two fingers up the screen: both count, 50 px each at 0.2 degrees a pixel.
  in.touchDown(2, {400, 400});
  in.touchDown(3, {800, 500});
  s.frames(1);
  in.touchMove(2, {450, 400});
  in.touchMove(3, {850, 400});
  s.frames(1);
  // Both fingers move 50 px sideways: 100 px at 0.2 gives 20 degrees.
  EXPECT_FLOAT_EQ(orbit.yaw(), 35 + 20);
  // Only finger 3 moves vertically, from y = 500 to 400. As y grows upwards from the bottom edge,
  // dragging down raises the pitch, here by 100 px at 0.2.
  EXPECT_FLOAT_EQ(orbit.pitch(), 25 + 20);
  // Each step drags 50 px further down, worth 10 degrees, so pitch goes 45, 55, 65, 75 and then
  // stops at 80. The limit is reached at y = 200, before the finger enters the bottom fifth.
  for (int i = 0; i < 20; ++i) {
    in.touchMove(3, {850, 400 - 50.0f * float(i + 1)});
    s.frames(1);
  }
  EXPECT_FLOAT_EQ(orbit.pitch(), 80);
  // The pose: on the orbit round the target, looking at it.
  const platform::Transform& t = s.cam->transform();
  EXPECT_NEAR((t.position() - s.com->transform().position()).length(), 10, 1e-3f);
  EXPECT_GT(platform::dot(t.forward(), (s.com->transform().position() - t.position()).normalized()), 0.9999f);
}

TEST(CameraAngles, ClampAngleFoldsOneTurnThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // Folding happens only beyond a full turn: -370 becomes -10, but 350 is left as it is and clamps
  // to 80 instead of turning into -10. 725 folds once to 365 and then clamps to 80.
  const std::vector<Case> cases = {
      {-370, -20, 80, -10}, {370, -20, 80, 10}, {725, -20, 80, 80},  // only one turn is folded
      {-725, -20, 80, -20}, {45, 10, 80, 45},   {5, 10, 80, 10},    {350, -20, 80, 80},
  };
  for (const Case& c : cases) {
    // Three classes carry their own copy of this function, and the same table holds them to one
    // rule.
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(RCCCameraOrbit::ClampAngle(c.angle, c.min, c.max), c.expected);
    EXPECT_FLOAT_EQ(CameraOrbitScript::ClampAngle(c.angle, c.min, c.max), c.expected);
    EXPECT_FLOAT_EQ(VehicleCamera::ClampAngle(c.angle, c.min, c.max), c.expected);
  }
}

TEST(RCCCameraOrbit, OrbitsWithTheMouseOnlyOnceATargetIsSet) {
  Scene s;
  s.cam->transform().setPosition({1, 2, 3});
  s.cam->transform().setEulerAngles({10, 30, 0});
  auto& orbit = s.cam->addComponent<RCCCameraOrbit>();
  s.frames(1);
  // `x` holds the yaw and `y` the pitch, both taken from the camera's starting rotation.
  EXPECT_NEAR(orbit.x, 30, 1e-3f);
  EXPECT_NEAR(orbit.y, 10, 1e-3f);
  s.world.input().scripted().setAxis("Mouse X", 1);
  s.frames(3);
  EXPECT_NEAR((s.cam->transform().position() - Vec3{1, 2, 3}).length(), 0, 1e-5f);
  orbit.target = s.com;
  s.frames(1);
  // The axis was also held during the three frames without a target. A result of 35 and not 50
  // shows that those frames did not build up any turn.
  EXPECT_NEAR(orbit.x, 30 + 250 * 0.02f, 1e-3f);
  EXPECT_NEAR((s.cam->transform().position() - s.com->transform().position()).length(), 10, 1e-3f);
}

TEST(CamFixTo, SetsTheFieldOfViewAndFollowsItsPose) {
  Scene s;
  auto& camera = s.cam->addComponent<platform::render::Camera>();
  // Inactive while the component is added, so that `fieldOfView` can be set before it is enabled.
  // The value must then reach the camera on activation, before any frame runs.
  s.cam->setActive(false);
  auto& fix = s.cam->addComponent<CamFixTo>();
  fix.fieldOfView = 35;
  s.cam->setActive(true);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 35);
  s.frames(1);
  EXPECT_NEAR((s.cam->transform().position()).length(), 0, 1e-6f);  // no Pos: stays
  s.car->transform().setPosition({5, 1, 2});
  fix.Pos = s.car;
  s.frames(1);
  EXPECT_NEAR((s.cam->transform().position() - Vec3{5, 1, 2}).length(), 0, 1e-5f);
}

TEST(VehicleCamera, TakesItsAnglesAndThenStaysWithoutATarget) {
  Scene s;
  s.cam->transform().setPosition({1, 2, 3});
  s.cam->transform().setEulerAngles({15, 40, 0});
  auto& v = s.cam->addComponent<VehicleCamera>();
  // No target is ever assigned, so the angles are read from the transform but the camera must not
  // move.
  s.frames(5);
  EXPECT_NEAR(v.x, 40, 1e-3f);
  EXPECT_NEAR(v.y, 15, 1e-3f);
  EXPECT_NEAR((s.cam->transform().position() - Vec3{1, 2, 3}).length(), 0, 1e-6f);
}
