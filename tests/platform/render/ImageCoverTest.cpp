// An image that covers its rectangle: the sprite keeps its proportions and fills the whole
// rectangle, its overflowing sides cut off (menu backdrops at any window shape).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::render {
namespace {

TEST(ImageCover, ShowsTheCentredPartOfTheSpriteWithTheRectanglesProportions) {
  struct Case {
    bool cover;
    float rectAspect, spriteAspect;
    ui::Rect uv;
  } cases[] = {
      {true, 1, 4, {{0.375f, 0}, {0.625f, 1}}},              // a wide picture in a square: the sides go
      {true, 16.0f / 9, 1, {{0, 0.21875f}, {1, 0.78125f}}},  // a square picture on a wide screen
      {true, 2, 2, {{0, 0}, {1, 1}}},                        // the same shape: all of it
      {false, 1, 4, {{0, 0}, {1, 1}}},                       // not covering: all of it, stretched
      {true, 0, 4, {{0, 0}, {1, 1}}},                        // a rectangle without height
      {true, 1, 0, {{0, 0}, {1, 1}}},                        // a plain colour has no proportions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cover << " " << c.rectAspect << " " << c.spriteAspect);
    ui::Image img;
    img.coverRect = c.cover;
    ui::Rect uv = img.shownUv(c.rectAspect, c.spriteAspect);
    EXPECT_NEAR(uv.min.x, c.uv.min.x, 1e-5f);
    EXPECT_NEAR(uv.min.y, c.uv.min.y, 1e-5f);
    EXPECT_NEAR(uv.max.x, c.uv.max.x, 1e-5f);
    EXPECT_NEAR(uv.max.y, c.uv.max.y, 1e-5f);
  }
}

// Real pixels: a 4:1 sprite of four stripes (red, green, green, blue) over a square.
class ImageCoverDrawn : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("limo-cover-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir_);
    Picture stripes = Picture::filled(8, 2, 0, 200, 0);
    for (int y = 0; y < 2; ++y)
      for (int x : {0, 1, 6, 7}) {
        uint8_t* p = stripes.at(x, y);
        p[0] = x < 4 ? 220 : 0, p[1] = 0, p[2] = x < 4 ? 0 : 220;
      }
    ASSERT_TRUE(ImageCodec::writeFile(dir_ / "stripes.png", ImageCodec::encodePng(stripes), &why_));
    std::ofstream(dir_ / "catalogue.json")
        << R"({"scenes": [], "sprites": [{"name": "Stripes", "file": "stripes.png"}]})";
    files_ = std::make_unique<scene::SceneFiles>(dir_);
    world_.setSceneLoader(files_.get());
    world_.input().setScreenSize(200, 200);
    RendererOptions options;
    options.assetsDir = dir_;
    offscreen_ = OffscreenRenderer::start(world_, why_, options);
    if (!offscreen_) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why_;
  }
  void TearDown() override {
    offscreen_.reset();
    std::filesystem::remove_all(dir_);
  }

  /// Draws the sprite over a 100 × 100 square in the middle; the colours at its left edge,
  /// centre and right edge.
  std::string drawn(bool cover) {
    SceneObject& canvas = world_.createObject("Canvas");
    canvas.addComponent<ui::Canvas>().referenceSize = {200, 200};
    SceneObject& o = world_.createObject("Picture", &canvas.transform());
    o.addComponent<ui::RectTransform>().size = {100, 100};
    auto& img = o.addComponent<ui::Image>();
    img.sprite = {"Stripes"};
    img.coverRect = cover;
    world_.frame(1.0f / 60);
    auto shot = captureScreen(world_);
    world_.destroy(canvas);
    if (!shot) return "no shot";
    auto colour = [&](int x) {
      const uint8_t* p = shot->at(x, 100);
      return p[0] > 150 ? 'r' : p[1] > 150 ? 'g' : p[2] > 150 ? 'b' : '.';
    };
    return {colour(55), colour(100), colour(145)};
  }

  std::filesystem::path dir_;
  std::string why_;
  std::unique_ptr<scene::SceneFiles> files_;
  World world_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

TEST_F(ImageCoverDrawn, CoveringShowsOnlyTheMiddleStripesStretchingShowsAll) {
  EXPECT_EQ(drawn(false), "rgb");
  EXPECT_EQ(drawn(true), "ggg");
}

}  // namespace
}  // namespace platform::render
