// Metal and gloss in the sun through EGL off-screen (Mesa's llvmpipe): a smooth metal sphere
// shows the sun's highlight and the sky, a matte one of the same colour neither, and a matte
// surface looks exactly as it always has. Skipped where EGL cannot start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RendererOptions.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/SceneFiles.h"

namespace platform::render {
namespace {

constexpr int kW = 320, kH = 240;

class SurfaceShine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("limo-shine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "catalogue.json") << R"({"scenes": [], "materials": [
      {"name": "Matte", "color": "#808088"},
      {"name": "Chrome", "color": "#808088", "metallic": 1, "roughness": 0.15},
      {"name": "RedMatte", "color": "#b01818"},
      {"name": "RedPaint", "color": "#b01818", "roughness": 0.3},
      {"name": "Glass", "color": "#30384859", "roughness": 0.05, "transparent": true}]})";
    files_ = std::make_unique<scene::SceneFiles>(dir_);
    world_.setSceneLoader(files_.get());
    world_.input().setScreenSize(kW, kH);
    RendererOptions options;
    options.assetsDir = dir_;
    std::string why;
    offscreen_ = OffscreenRenderer::start(world_, why, options);
    if (!offscreen_) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
    // From behind the camera and 40° up: the highlight of a sphere in front sits 20° above its
    // middle, where the half-way vector between the sun and the eye meets its surface.
    SceneObject& sun = world_.createObject("Sun");
    sun.transform().setEulerAngles({40, 0, 0});
    sun.addComponent<Light>();
    SceneObject& cam = world_.createObject("Camera");
    cam.transform().setPosition({0, 1, -6});
    camera_ = &cam.addComponent<Camera>();
    solid("Ground", MeshShape::Plane, {0, 0, 0}, {40, 1, 40}, "Matte");
  }
  void TearDown() override {
    offscreen_.reset();
    std::filesystem::remove_all(dir_);
  }

  SceneObject& solid(const char* name, MeshShape shape, Vec3 at, Vec3 size, const char* material) {
    SceneObject& o = world_.createObject(name);
    o.transform().setPosition(at);
    auto& f = o.addComponent<MeshFilter>();
    f.shape = shape;
    f.size = size;
    f.rebuild();
    o.addComponent<MeshRenderer>().material.name = material;
    return o;
  }

  Picture shot() {
    world_.frame(1.0f / 60);
    auto p = captureScreen(world_);
    EXPECT_TRUE(p);
    return p ? *p : Picture{};
  }

  // The pixel of a sphere of radius 1 round `centre` whose normal is `degrees` above the
  // direction toward the camera.
  const uint8_t* onSphere(const Picture& shot, Vec3 centre, float degrees) const {
    float a = degrees * kDegToRad;
    Vec3 p = centre + Vec3{0, std::sin(a), -std::cos(a)} * 0.98f;
    Vec3 s = camera_->worldToScreenPoint(p, {float(kW), float(kH)});
    return shot.at(int(s.x), kH - 1 - int(s.y));
  }

  // The brightest pixel where a sphere of radius 1 round `centre` faces the camera.
  int brightestOn(const Picture& shot, Vec3 centre) const {
    int best = 0;
    for (float up = -60; up <= 60; up += 4)
      for (float across = -60; across <= 60; across += 4) {
        float a = up * kDegToRad, b = across * kDegToRad;
        Vec3 p = centre + Vec3{std::sin(b) * std::cos(a), std::sin(a), -std::cos(b) * std::cos(a)} * 0.98f;
        Vec3 s = camera_->worldToScreenPoint(p, {float(kW), float(kH)});
        best = std::max(best, brightness(shot.at(int(s.x), kH - 1 - int(s.y))));
      }
    return best;
  }

  static int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
  static int blueness(const uint8_t* p) { return int(p[2]) - int(p[0]); }

  std::filesystem::path dir_;
  std::unique_ptr<scene::SceneFiles> files_;
  World world_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  Camera* camera_ = nullptr;
};

TEST_F(SurfaceShine, ASmoothMetalMirrorsTheSkyAndTheSunWhereAMatteSurfaceLooksAsItAlwaysHas) {
  const Vec3 matte{-1.3f, 1, 0}, chrome{1.3f, 1, 0};
  solid("Matte", MeshShape::Sphere, matte, {2, 2, 2}, "Matte");
  solid("Chrome", MeshShape::Sphere, chrome, {2, 2, 2}, "Chrome");
  Picture p = shot();

  // The matte sphere and the ground, pixel for pixel as this scene was drawn before surfaces
  // could shine.
  struct Expected {
    float degrees;
    int r, g, b;
  };
  for (Expected e : {Expected{-40, 61, 63, 71}, Expected{0, 142, 141, 151}, Expected{45, 178, 177, 188}}) {
    const uint8_t* q = onSphere(p, matte, e.degrees);
    EXPECT_NEAR(q[0], e.r, 1) << e.degrees;
    EXPECT_NEAR(q[1], e.g, 1) << e.degrees;
    EXPECT_NEAR(q[2], e.b, 1) << e.degrees;
  }
  const uint8_t* ground = p.at(kW / 2, kH - 5);
  EXPECT_NEAR(ground[0], 136, 1);
  EXPECT_NEAR(ground[1], 137, 1);
  EXPECT_NEAR(ground[2], 149, 1);

  // Chrome: the blue sky overhead on its upper half, the dull ground on its lower half, and
  // the sun's white spot, none of which the matte sphere of the same colour shows.
  EXPECT_GT(blueness(onSphere(p, chrome, 45)), blueness(onSphere(p, matte, 45)) + 30);
  EXPECT_LT(blueness(onSphere(p, chrome, -40)), 10);
  EXPECT_LT(brightness(onSphere(p, chrome, -40)), brightness(onSphere(p, chrome, 45)) - 60);
  EXPECT_GT(brightestOn(p, chrome), 3 * 250);
  EXPECT_LT(brightestOn(p, matte), 3 * 200);

  // In the shade of a roof the sun's spot goes; the sky stays, dimmer.
  solid("Roof", MeshShape::Box, {1.3f, 3.6f, -2}, {2.4f, 0.2f, 5}, "Matte");
  Picture shaded = shot();
  EXPECT_LT(brightestOn(shaded, chrome), 3 * 200) << "a highlight where no sun reaches";
  EXPECT_GT(blueness(onSphere(shaded, chrome, 45)), blueness(onSphere(shaded, matte, 45)) + 15);
}

TEST_F(SurfaceShine, GlossyPaintAndGlassMirrorFaintlyAndMostAtGrazingAngles) {
  const Vec3 matte{-1.3f, 1, 0}, paint{1.3f, 1, 0};
  solid("RedMatte", MeshShape::Sphere, matte, {2, 2, 2}, "RedMatte");
  solid("RedPaint", MeshShape::Sphere, paint, {2, 2, 2}, "RedPaint");
  // A window of dark glass in front of a grey wall, away from the sun's spot.
  solid("Wall", MeshShape::Box, {0, 3, 3}, {3, 1.6f, 0.2f}, "Matte");
  SceneObject& pane = solid("Pane", MeshShape::Box, {0, 2.6f, 1}, {1.5f, 1, 0.05f}, "Glass");
  Picture p = shot();
  // Facing the eye the paint is nearly the matte red; toward its rim it mirrors the sky.
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(onSphere(p, paint, 0)[k], onSphere(p, matte, 0)[k], 12) << "channel " << k;
  EXPECT_GT(blueness(onSphere(p, paint, 65)), blueness(onSphere(p, matte, 65)) + 15);
  // The glass still lets the wall behind it show, darkened by its tint.
  auto at = [&](const Picture& shot, Vec3 world) {
    Vec3 s = camera_->worldToScreenPoint(world, {float(kW), float(kH)});
    return brightness(shot.at(int(s.x), kH - 1 - int(s.y)));
  };
  int behindGlass = at(p, {0, 2.6f, 1});
  pane.setActive(false);
  int bare = at(shot(), {0, 2.6f, 1});
  EXPECT_LT(behindGlass, bare * 0.92);
  EXPECT_GT(behindGlass, bare * 0.55);
}

}  // namespace
}  // namespace platform::render
