// The small object behaviours: the drag turntable, the steady spin, the free viewpoint and its
// numbered screenshots, and the mesh merge.
#include <gtest/gtest.h>

#include <cmath>

#include "game/presentation/MeshCombineScript.h"
#include "game/presentation/Movement.h"
#include "game/presentation/RotateScript.h"
#include "game/presentation/RotationScript.h"
#include "game/state/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using namespace game::presentation;
using platform::SceneObject;
using platform::Vec3;
using platform::World;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// The drag and viewpoint tests count frames; of the angles and distances checked here, only the
// steady spin depends on this length.
constexpr float kFrame = 1.0f / 60;

float yaw(const SceneObject& o) {
  float y = o.transform().localEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

TEST(RotationScript, TurnsAgainstTheDragOnlyWhileHeld) {
  World world;
  SceneObject& car = world.createObject("Car");
  // The tilt separates the car's own y axis from the world's; upright, a turn about the wrong one
  // would pass too.
  car.transform().setLocalEulerAngles({10, 0, 0});
  const Vec3 up = car.transform().up();
  const platform::Quat tilted = car.transform().localRotation();
  car.addComponent<RotationScript>().speed = 50;
  auto& in = world.input().scripted();
  // The axis keeps this value for the whole test, so the mouse button alone decides whether the
  // car turns.
  in.setAxis("Mouse X", 0.2f);
  world.frame(kFrame);
  EXPECT_EQ(car.transform().localRotation(), tilted);  // not held: no turn
  in.mouseDown(0);
  world.frame(kFrame);
  world.frame(kFrame);
  // 2 frames × 50 × 0.2 = 20 degrees against the drag, about its own (tilted) y axis only.
  platform::Quat want = tilted * platform::Quat::euler(0, -20, 0);
  // The turn stands to the right of the tilt in want, which makes it a turn about the car's own
  // axis.
  EXPECT_LT(platform::angleBetween(car.transform().localRotation(), want), 0.05f);
  Vec3 nowUp = car.transform().up();
  EXPECT_NEAR(nowUp.x, up.x, 1e-4f);
  EXPECT_NEAR(nowUp.y, up.y, 1e-4f);
  EXPECT_NEAR(nowUp.z, up.z, 1e-4f);
  in.mouseUp(0);
  // One frame takes in the release before the rotation is noted; the next shows that it stays put.
  world.frame(kFrame);
  platform::Quat stopped = car.transform().localRotation();
  world.frame(kFrame);
  EXPECT_EQ(car.transform().localRotation(), stopped);  // no inertia
}

TEST(RotateScript, SpinsInGameTimeWhileSwitchedOn) {
  World world;
  SceneObject& car = world.createObject("Car");
  auto& spin = car.addComponent<RotateScript>();
  spin.speed = 30;
  for (int i = 0; i < 30; ++i) world.frame(kFrame);
  // Half a second at 30 degrees per second would give 15, so a yaw of 0 shows that the spin starts
  // switched off.
  EXPECT_NEAR(yaw(car), 0, 1e-4f);
  spin.RotateCar(true);
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  // 60 frames at 30 / 60 degrees make 30. The tolerance of 0.6 leaves room for one frame's turn of
  // 0.5.
  EXPECT_NEAR(yaw(car), 30, 0.6f);
  world.time().setTimeScale(0);  // paused: the spin stops with game time
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  EXPECT_NEAR(yaw(car), 30, 0.6f);
}

TEST(Movement, AxesMovePerFrameInOwnAxesAndPNumbersScreenshots) {
  World world;
  SceneObject& eye = world.createObject("Eye");
  eye.transform().setLocalEulerAngles({0, 90, 0});  // forward is world +x
  eye.addComponent<Movement>().speed = 0.5f;
  auto& in = world.input().scripted();
  in.setAxis("Vertical", 1);
  in.setAxis("Horizontal", -1);
  for (int i = 0; i < 4; ++i) world.frame(kFrame);
  Vec3 p = eye.transform().position();
  EXPECT_NEAR(p.x, 2, 1e-4f);  // 4 frames × 0.5 forward
  EXPECT_NEAR(p.z, 2, 1e-4f);  // and 2 to its left, which faces world +z
  in.clearAxis("Vertical");
  in.clearAxis("Horizontal");

  Prefs::set(world.settings(), Keys::ImgNum, 4);  // a counter left by an earlier run
  platform::LogCapture log;
  for (int shot = 0; shot < 2; ++shot) {
    in.pressKey("p");
    world.frame(kFrame);
    // The release gets a frame of its own, so the second press counts as a new one.
    in.releaseKey("p");
    world.frame(kFrame);
  }
  EXPECT_TRUE(log.contains(platform::LogLevel::Info, "Screenshot4.png"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Info, "Screenshot5.png"));
  // The counter holds the next free number: 4 and 5 were used, so 6 is stored.
  EXPECT_EQ(Prefs::get(world.settings(), Keys::ImgNum), 6);
}

TEST(MeshCombineScript, MergesActivePartsInWorldSpaceAndHidesThem) {
  using platform::render::MeshFilter;
  using platform::render::MeshShape;
  World world;
  SceneObject& prop = world.createObject("Prop");
  // Left without a shape, since this filter is where the merged mesh ends up.
  prop.addComponent<MeshFilter>();
  prop.addComponent<platform::render::MeshRenderer>();
  auto& combine = prop.addComponent<MeshCombineScript>();
  combine._material = {"Stone"};
  // Builds one box part; a null parent hangs it directly under the prop.
  auto part = [&](const char* name, Vec3 at, SceneObject* parent, bool active) -> SceneObject& {
    SceneObject& o = world.createObject(name, &(parent ? parent : &prop)->transform());
    o.transform().setLocalPosition(at);
    auto& f = o.addComponent<MeshFilter>();
    f.shape = MeshShape::Box;
    f.rebuild();
    o.setActive(active);
    return o;
  };
  SceneObject& a = part("A", {10, 0, 0}, nullptr, true);
  SceneObject& b = part("B", {0, 5, 0}, &a, true);  // nested: world (10, 5, 0)
  // Doubles B's unit box to a side of 2, so in the world it spans 9 to 11 in x and 4 to 6 in y.
  b.transform().setLocalScale({2, 2, 2});
  SceneObject& off = part("Off", {0, 0, 50}, nullptr, false);
  // The merge happens during this first frame, so the parts must be complete and switched on or
  // off before it.
  world.frame(kFrame);

  auto* merged = prop.getComponent<MeshFilter>()->mesh.get();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->vertices.size(), 48u);  // two boxes of 24
  // Two boxes of 12 triangles with 3 indices each: 2 × 12 × 3 = 72.
  EXPECT_EQ(merged->triangles.size(), 72u);
  // The bounds start inside out, so the first vertex replaces both corners.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (Vec3 v : merged->vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  EXPECT_NEAR(lo.x, 9.0f, 1e-4f);  // A's box 9.5 … 10.5 and B's 9 … 11
  EXPECT_NEAR(hi.y, 6.0f, 1e-4f);  // B's top at 5 + 1
  EXPECT_NEAR(hi.z, 1.0f, 1e-4f);  // nothing of the inactive part at z 50
  EXPECT_FALSE(a.activeSelf());
  // Tests B's own flag: hiding A alone would make B invisible but leave this true.
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  // The prop has to stay active, because it now draws the merged mesh.
  EXPECT_TRUE(prop.activeSelf());
  EXPECT_EQ(prop.getComponent<platform::render::MeshRenderer>()->material.name, "Stone");
}

}  // namespace
