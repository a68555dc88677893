// Rendering through EGL off-screen (Mesa's llvmpipe): real pixels of scenes and canvases.
// Skipped, with the reason, on a machine where EGL cannot start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::render {
namespace {

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.input().setScreenSize(320, 240);
    std::string why;
    offscreen_ = OffscreenRenderer::start(world_, why);
    if (!offscreen_) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
  }

  SceneObject& camera(Vec3 at) {
    SceneObject& o = world_.createObject("Camera");
    o.transform().setPosition(at);
    Camera& c = o.addComponent<Camera>();
    c.background = {0, 0, 1, 1};
    return o;
  }

  SceneObject& box(Vec3 at, Color color) {
    SceneObject& o = world_.createObject("Box");
    o.transform().setPosition(at);
    o.addComponent<MeshFilter>().shape = MeshShape::Box;
    o.getComponent<MeshFilter>()->rebuild();
    auto& r = o.addComponent<MeshRenderer>();
    r.color = color;
    return o;
  }

  static bool isRed(const uint8_t* p) { return p[0] > 120 && p[1] < 60 && p[2] < 60; }
  static bool isBlue(const uint8_t* p) { return p[0] < 30 && p[1] < 30 && p[2] > 220; }

  World world_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

TEST_F(OffscreenRender, RedBoxInFrontOfTheCameraShowsRedWhereItIs) {
  camera({0, 0, -5});
  box({0, 0, 0}, {1, 0, 0, 1});
  world_.frame(1.0f / 60);
  auto shot = captureScreen(world_);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 320);
  ASSERT_EQ(shot->height, 240);
  // A 1 m box 5 m away with a 60° view fills about a fifth of the height round the centre.
  EXPECT_TRUE(isRed(shot->at(160, 120)));
  EXPECT_TRUE(isRed(shot->at(150, 110)));
  EXPECT_TRUE(isBlue(shot->at(10, 10)));
  EXPECT_TRUE(isBlue(shot->at(160, 10)));
  EXPECT_TRUE(isBlue(shot->at(300, 120)));
}

TEST_F(OffscreenRender, AReplacedMaterialTextureShowsOnEveryRendererOfThatMaterialOnly) {
  camera({0, 0, -3});
  SceneObject& painted = box({-0.7f, 0, 0}, {1, 1, 1, 1});
  painted.getComponent<MeshRenderer>()->setMaterial("Paint");
  box({0.7f, 0, 0}, {1, 1, 1, 1});
  auto darkPixels = [&](int x0, int x1) {
    world_.frame(1.0f / 60);
    auto shot = captureScreen(world_);
    int dark = 0;
    for (int y = 90; y < 150; ++y)
      for (int x = x0; x < x1; ++x) dark += shot->at(x, y)[0] < 60;
    return dark;
  };
  LogCapture quiet;  // "Paint" is not in a catalogue here: plain white, with a warning
  EXPECT_EQ(darkPixels(80, 130), 0);
  MaterialTextures::of(world_).set("Paint", "checker");
  EXPECT_GT(darkPixels(80, 130), 200);
  EXPECT_EQ(darkPixels(190, 240), 0);
  MaterialTextures::of(world_).set("Paint", "");
  EXPECT_EQ(darkPixels(80, 130), 0);
}

TEST_F(OffscreenRender, VertexAlphaFadesADynamicMeshOverTheScene) {
  // A skid-mark strip in front of the camera: opaque black on the left, fading to nothing on
  // the right, tinted see-through as the skid marks are.
  camera({0, 0, -5});
  SceneObject& marks = world_.createObject("Marks");
  auto mesh = std::make_shared<MeshData>();
  mesh->vertices = {{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}};
  mesh->normals.assign(4, {0, 0, -1});
  mesh->colors = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  marks.addComponent<MeshFilter>().mesh = mesh;
  marks.addComponent<MeshRenderer>().color = {1, 1, 1, 0.99f};
  world_.frame(1.0f / 60);
  auto shot = captureScreen(world_);
  ASSERT_TRUE(shot);
  int left = shot->at(100, 120)[2], middle = shot->at(160, 120)[2], right = shot->at(215, 120)[2];
  EXPECT_LT(left, middle);
  EXPECT_LT(middle, right);
  EXPECT_GT(middle, 60);
  EXPECT_LT(middle, 200);
  // Edited arrays show in the next frame once marked changed.
  for (Color& c : mesh->colors) c = {0, 0, 0, 1};
  mesh->markChanged();
  world_.frame(1.0f / 60);
  shot = captureScreen(world_);
  EXPECT_LT(shot->at(215, 120)[2], 10);
}

struct CameraOrder {
  float leftDepth, rightDepth;
  bool rightOnTop;
};

class OffscreenCameraOrder : public OffscreenRender, public ::testing::WithParamInterface<CameraOrder> {};

TEST_P(OffscreenCameraOrder, CamerasDrawInDepthOrderAndTheLastIsOnTop) {
  // The full-screen camera clears to blue; the other covers the right half in green.
  SceneObject& full = camera({0, 0, -5});
  full.getComponent<Camera>()->depth = GetParam().leftDepth;
  SceneObject& half = camera({0, 0, -5});
  Camera& h = *half.getComponent<Camera>();
  h.depth = GetParam().rightDepth;
  h.background = {0, 1, 0, 1};
  h.viewportPosition = {0.5f, 0};
  h.viewportSize = {0.5f, 1};
  world_.frame(1.0f / 60);
  auto shot = captureScreen(world_);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(isBlue(shot->at(40, 120)));
  const uint8_t* right = shot->at(280, 120);
  bool green = right[1] > 220 && right[0] < 30 && right[2] < 30;
  EXPECT_EQ(green, GetParam().rightOnTop);
}

INSTANTIATE_TEST_SUITE_P(Depths, OffscreenCameraOrder,
                         ::testing::Values(CameraOrder{0, 1, true}, CameraOrder{1, 0, false},
                                           CameraOrder{-3, -2, true}),
                         [](const auto& info) {
                           return std::string(info.param.rightOnTop ? "RightOnTop" : "FullOnTop") +
                                  std::to_string(info.index);
                         });

TEST_F(OffscreenRender, ACameraShownWithAnObjectDrawsOnlyWhileThatObjectIsActive) {
  camera({0, 0, -5});
  SceneObject& map = camera({0, 0, -5});
  Camera& m = *map.getComponent<Camera>();
  m.depth = 1;
  m.background = {0, 1, 0, 1};
  m.viewportPosition = {0.5f, 0};
  m.viewportSize = {0.5f, 1};
  SceneObject& panel = world_.createObject("Panel");
  SceneObject& frame = world_.createObject("Frame", &panel.transform());
  m.shownWith = &frame;
  auto rightIsGreen = [&] {
    world_.frame(1.0f / 60);
    auto shot = captureScreen(world_);
    const uint8_t* right = shot->at(280, 120);
    return right[1] > 220 && right[0] < 30 && right[2] < 30;
  };
  EXPECT_TRUE(rightIsGreen());
  panel.setActive(false);  // the frame's parent goes: so does the view
  EXPECT_FALSE(rightIsGreen());
  panel.setActive(true);
  EXPECT_TRUE(rightIsGreen());
  world_.destroyImmediate(frame);  // a frame that is gone shows nothing either
  EXPECT_FALSE(rightIsGreen());
}

TEST_F(OffscreenRender, CanvasDrawsRadialFillAndTextOverTheScene) {
  camera({0, 0, -5});
  SceneObject& canvas = world_.createObject("Canvas");
  canvas.addComponent<ui::Canvas>().referenceSize = {320, 240};
  // A quarter, clockwise from the top: the upper right quarter of the square.
  SceneObject& ring = world_.createObject("Ring", &canvas.transform());
  ring.addComponent<ui::RectTransform>().size = {100, 100};
  auto& img = ring.addComponent<ui::Image>();
  img.color = {1, 1, 1, 1};
  img.fillMethod = ui::FillMethod::Radial360;
  img.fillOrigin = 2;
  img.fillAmount = 0.25f;
  SceneObject& label = world_.createObject("Label", &canvas.transform());
  label.transform().setLocalPosition({0, 90, 0});
  label.addComponent<ui::RectTransform>().size = {300, 40};
  auto& text = label.addComponent<ui::Text>();
  text.text = "Wedding";
  text.fontSize = 28;
  text.alignment = ui::TextAnchor::MiddleCenter;
  text.color = {1, 1, 0, 1};
  world_.frame(1.0f / 60);
  auto shot = captureScreen(world_);
  ASSERT_TRUE(shot);
  auto white = [&](int x, int y) {
    const uint8_t* p = shot->at(x, y);
    return p[0] > 240 && p[1] > 240 && p[2] > 240;
  };
  // Rows count from the top: the square spans 110 … 210 across and 70 … 170 down.
  EXPECT_TRUE(white(185, 95));    // upper right
  EXPECT_FALSE(white(135, 95));   // upper left
  EXPECT_FALSE(white(135, 145));  // lower left
  EXPECT_FALSE(white(185, 145));  // lower right
  // The label's band (rows 10 … 50) holds yellow glyph pixels, when a font is installed.
  if (FontLibrary().fontFile("").empty()) GTEST_SKIP() << "no DejaVu font on this machine";
  int yellow = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 310; ++x) {
      const uint8_t* p = shot->at(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] < 60) ++yellow;
    }
  EXPECT_GT(yellow, 100);
}

TEST(ScreenCapture, IsRefusedWithALogLineWhenNothingDraws) {
  World world;
  LogCapture log;
  EXPECT_FALSE(canCapture(world));
  EXPECT_FALSE(captureScreen(world));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "screen capture refused"));
  EXPECT_EQ(addTexture(world, Picture::filled(2, 2, 0, 0, 0)), 0);
}

}  // namespace
}  // namespace platform::render
