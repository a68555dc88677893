// The sun through EGL off-screen (Mesa's llvmpipe): a box's shadow on the ground below it, the
// sky behind the scene and the fog toward its horizon. Skipped where EGL cannot start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ScreenCapture.h"

namespace platform::render {
namespace {

constexpr int kW = 320, kH = 240;

class SunLight : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.input().setScreenSize(kW, kH);
    std::string why;
    offscreen_ = OffscreenRenderer::start(world_, why);
    if (!offscreen_) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
    SceneObject& sun = world_.createObject("Sun");
    sun.transform().setEulerAngles({60, 0, 0});  // from behind and above, shadows fall toward +z
    light_ = &sun.addComponent<Light>();
  }

  Camera& camera(Vec3 at, Vec3 euler) {
    SceneObject& o = world_.createObject("Camera");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }

  MeshRenderer& solid(const char* name, MeshShape shape, Vec3 at, Vec3 size, Color color) {
    SceneObject& o = world_.createObject(name);
    o.transform().setPosition(at);
    auto& f = o.addComponent<MeshFilter>();
    f.shape = shape;
    f.size = size;
    f.rebuild();
    auto& r = o.addComponent<MeshRenderer>();
    r.color = color;
    return r;
  }

  Picture shot() {
    world_.frame(1.0f / 60);
    auto p = captureScreen(world_);
    EXPECT_TRUE(p);
    return p ? *p : Picture{};
  }

  // The pixel (top row first) where `camera` sees world point `p`.
  static const uint8_t* seen(const Picture& shot, const Camera& camera, Vec3 p) {
    Vec3 s = camera.worldToScreenPoint(p, {float(kW), float(kH)});
    return shot.at(int(s.x), kH - 1 - int(s.y));
  }

  static int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

  World world_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  Light* light_ = nullptr;
};

TEST_F(SunLight, ABoxDarkensTheGroundWhereItsShadowFallsAndNowhereElse) {
  Camera& cam = camera({0, 14, 2}, {90, 0, 0});  // straight down on the ground
  solid("Ground", MeshShape::Plane, {0, 0, 0}, {40, 1, 40}, {0.8f, 0.8f, 0.8f, 1});
  MeshRenderer& box = solid("Box", MeshShape::Box, {0, 2, 0}, {2, 2, 2}, {0.9f, 0.3f, 0.3f, 1});
  // The box's centre along the sun's rays to the ground, and the ground beside that.
  const Vec3 ray = light_->transform().forward();
  const Vec3 shade = Vec3{0, 2, 0} + ray * (2 / -ray.y);
  const Vec3 beside{-4, 0, shade.z};

  Picture lit = shot();
  int shaded = brightness(seen(lit, cam, shade)), bare = brightness(seen(lit, cam, beside));
  EXPECT_LT(shaded, bare * 0.7) << "no shadow where the box's falls";
  // The rest of the flat ground shades alike (no speckles of a surface shadowing itself, no
  // shadow spread past the box's).
  for (float x : {-8.0f, -3.0f, 3.0f, 8.0f})
    for (float z : {-6.0f, shade.z, 6.0f})
      EXPECT_NEAR(brightness(seen(lit, cam, {x, 0, z})), bare, 6) << x << ", " << z;

  box.castShadows = false;
  Picture none = shot();
  EXPECT_NEAR(brightness(seen(none, cam, shade)), bare, 6)
      << "a renderer that casts no shadow still casts one";

  box.castShadows = true;
  light_->shadows = false;
  EXPECT_NEAR(brightness(seen(shot(), cam, shade)), bare, 6) << "a sun without shadows casts one";
}

TEST_F(SunLight, TheSkyDeepensTowardTheTopAndAFlatCameraKeepsItsBackground) {
  Camera& cam = camera({0, 2, 0}, {0, 0, 0});  // level, looking away from the sun's side
  cam.background = {0.62f, 0.78f, 0.92f, 1};
  auto blueness = [](const uint8_t* p) { return int(p[2]) - int(p[0]); };
  Picture sky = shot();
  const uint8_t* top = sky.at(kW / 2, 2);
  const uint8_t* low = sky.at(kW / 2, kH / 2 - 4);  // just over the horizon
  EXPECT_GT(blueness(top), blueness(low) + 20);
  EXPECT_LT(brightness(top), brightness(low));
  EXPECT_NEAR(low[2], 235, 12);  // near the background at the horizon

  cam.sky = false;
  Picture flat = shot();
  for (int y : {2, kH / 2, kH - 3}) {
    const uint8_t* p = flat.at(kW / 2, y);
    EXPECT_NEAR(p[0], 158, 2);
    EXPECT_NEAR(p[2], 235, 2);
  }
}

TEST_F(SunLight, FogFadesAFarObjectTowardTheSkyBehindItAndLeavesANearOneClear) {
  Camera& cam = camera({0, 2, 0}, {0, 0, 0});
  cam.farClip = 2000;
  cam.background = {0.62f, 0.78f, 0.92f, 1};
  auto redness = [&](float distance) {
    // The same size on screen at every distance: only the air between differs.
    SceneObject& o = world_.createObject("Block");
    o.transform().setPosition({0, 2, distance});
    o.transform().setLocalScale({distance * 0.1f, distance * 0.1f, 1});
    o.addComponent<MeshFilter>().shape = MeshShape::Box;
    o.getComponent<MeshFilter>()->rebuild();
    o.addComponent<MeshRenderer>().color = {1, 0, 0, 1};
    o.getComponent<MeshRenderer>()->material.name = "";
    Picture p = shot();
    const uint8_t* c = p.at(kW / 2, kH / 2 - 2);
    world_.destroyImmediate(o);
    return int(c[0]) - int(c[2]);
  };
  int near = redness(30), far = redness(600);
  EXPECT_GT(near, 100);  // red, well clear of the fog's start
  EXPECT_LT(far, near / 3);
  light_->fog = 0;
  EXPECT_GT(redness(600), near - 10) << "no fog, yet the far block fades";
}

}  // namespace
}  // namespace platform::render
