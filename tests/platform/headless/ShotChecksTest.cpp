#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/headless/ShotChecks.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using namespace platform::headless;
using render::Picture;

namespace {

// A view from a car: light blue sky over the upper `horizon` of the picture, a road below that
// darkens toward the car.
Picture carView(double horizon) {
  Picture p = Picture::filled(64, 48, 90, 90, 95);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y)[0] = p.at(x, y)[1] = uint8_t(140 - 2 * y);
  for (int y = 0; y < int(horizon * p.height); ++y)
    for (int x = 0; x < p.width; ++x) {
      uint8_t* px = p.at(x, y);
      px[0] = 150, px[1] = 195, px[2] = 235;
    }
  return p;
}

Picture upsideDown(const Picture& p) {
  Picture q = p;
  for (int y = 0; y < p.height; ++y) std::copy_n(p.at(0, y), p.width * 4, q.at(0, p.height - 1 - y));
  return q;
}

}  // namespace

TEST(ShotChecks, SkyMustBeAboveTheGround) {
  EXPECT_EQ(groundAboveSky(carView(0.4)), "");
  EXPECT_EQ(groundAboveSky(carView(0.1)), "");
  std::string flipped = groundAboveSky(upsideDown(carView(0.4)));
  EXPECT_NE(flipped.find("the sky is below"), std::string::npos) << flipped;
  std::string none = groundAboveSky(carView(0));
  EXPECT_NE(none.find("no sky above the ground"), std::string::npos) << none;
  // All sky (a camera looking up, or at a blue wall): nothing tells it is the right way up.
  EXPECT_NE(groundAboveSky(carView(1)), "");
  // Violet and teal buttons over the road are no sky below the horizon.
  Picture buttons = carView(0.4);
  for (int y = 30; y < 46; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* px = buttons.at(x, y);
      if (x < 32)
        px[0] = 120, px[1] = 80, px[2] = 200;  // violet
      else
        px[0] = 40, px[1] = 170, px[2] = 180;  // teal
    }
  EXPECT_EQ(groundAboveSky(buttons), "");
}

TEST(ShotChecks, BlankPicturesAreTold) {
  EXPECT_NE(blankPicture(Picture::filled(64, 48, 0, 0, 0)), "");
  EXPECT_NE(blankPicture(Picture{}), "");
  EXPECT_EQ(blankPicture(carView(0.4)), "");
  // A flat screen with a little text on it is a screen, not a blank one.
  Picture captioned = Picture::filled(200, 100, 250, 220, 225);
  for (int y = 40; y < 60; ++y)
    for (int x = 60; x < 140; x += 3) {
      uint8_t* px = captioned.at(x, y);
      px[0] = uint8_t(200 + x % 40), px[1] = uint8_t(60 + y), px[2] = 90;
    }
  EXPECT_EQ(blankPicture(captioned), "");
}

using ShotLayout = uitest::UiFixture;

TEST_F(ShotLayout, WidgetsCutByTheWindowEdgeAreNamed) {
  const Vec2 screen{1280, 720};
  widget("Inside", {0, 0}, {300, 200});
  widget("Backdrop", {0, 0}, {1600, 720});  // covers the screen across, fits it up and down
  widget("Parked", {1000, 0}, {300, 200});  // wholly off to the right, waiting to slide in
  SceneObject& cutRight = widget("CutRight", {600, 0}, {300, 200});  // 1090 … 1390 of 1280
  widget("Label", {0, 0}, {300, 200}, &cutRight);                    // cut with its parent: one line
  widget("CutTop", {0, 300}, {100, 200});                            // 560 … 760 of 720
  widget("Clear", {600, -300}, {300, 200}).getComponent<ui::Image>()->color.a = 0;  // only catches taps
  widget("Off", {600, 300}, {300, 200}).setActive(false);
  EXPECT_EQ(widgetsCutOff(world, screen),
            (std::vector<std::string>{"Canvas/CutRight at x 1090…1390, y 260…460",
                                      "Canvas/CutTop at x 590…690, y 560…760"}));
  // The same layout on a smaller screen: the canvas scales down with it and nothing new is cut.
  EXPECT_EQ(widgetsCutOff(world, {640, 360}).size(), 2u);
}

TEST_F(ShotLayout, TextsShowingAWordOnTheScreen) {
  SceneObject& wheel = world.createObject("Wheel", &canvas.transform());
  wheel.addComponent<ui::RectTransform>().size = {200, 60};
  wheel.addComponent<ui::Text>().text = "WHEEL";
  SceneObject& parked = world.createObject("ParkedWheel", &canvas.transform());
  parked.addComponent<ui::RectTransform>().size = {200, 60};
  parked.transform().setLocalPosition({2000, 0, 0});
  parked.addComponent<ui::Text>().text = "WHEEL";
  EXPECT_EQ(textsShowing(world, {1280, 720}, "WHEEL"), (std::vector<std::string>{"Canvas/Wheel"}));
  EXPECT_TRUE(textsShowing(world, {1280, 720}, "GAS").empty());
  wheel.setActive(false);
  EXPECT_TRUE(textsShowing(world, {1280, 720}, "WHEEL").empty());
}

TEST_F(ShotLayout, TextsUnderABannerAreNamed) {
  SceneObject& heading = world.createObject("Heading", &canvas.transform());
  heading.addComponent<ui::RectTransform>().size = {400, 60};
  heading.transform().setLocalPosition({0, 320, 0});  // y 650 … 710 of 720
  heading.addComponent<ui::Text>().text = "SELECT LEVEL";
  SceneObject& corner = world.createObject("Corner", &canvas.transform());
  corner.addComponent<ui::RectTransform>().size = {100, 60};
  corner.transform().setLocalPosition({-560, 320, 0});
  corner.addComponent<ui::Text>().text = "x";
  const std::vector<ui::Rect> banner{{{276, 630}, {1004, 720}}};  // a 728 x 90 strip at the top
  EXPECT_EQ(textsCovered(world, {1280, 720}, banner),
            (std::vector<std::string>{"Canvas/Heading (100% covered)"}));
  EXPECT_TRUE(textsCovered(world, {1280, 720}, {}).empty());
  heading.transform().setLocalPosition({0, 240, 0});  // y 570 … 630: just clear of it
  EXPECT_TRUE(textsCovered(world, {1280, 720}, banner).empty());
}

// The scenario's shot step on a real off-screen frame: the picture kept, its faults reported.
TEST(ShotStep, WritesThePictureAndReportsWhatIsWrongWithIt) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "limo-shot-step";
  fs::remove_all(dir);
  std::unique_ptr<render::OffscreenRenderer> offscreen;
  std::string why;
  HeadlessOptions o;
  o.shotsDir = dir;
  o.scenarioText =
      "at 0.1 shot plain\n"
      "at 0.2 shot wall sky\n"
      "at 0.3 expect no text \"WHEEL\"\n";
  o.setup = [&](World& world) {
    world.input().setScreenSize(320, 180);
    offscreen = render::OffscreenRenderer::start(world, why);
    if (!offscreen) return;
    SceneObject& cam = world.createObject("Camera");
    cam.addComponent<render::Camera>().background = {0.6f, 0.78f, 0.95f, 1};  // sky blue everywhere
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    SceneObject& strip = world.createObject("Strip", &canvas.transform());
    strip.addComponent<ui::RectTransform>().size = {400, 80};
    strip.transform().setLocalPosition({600, 0, 0});
    strip.addComponent<ui::Text>().text = "WHEEL";
  };
  HeadlessApp app(o);
  int code = app.run();
  if (!offscreen) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
  offscreen.reset();
  EXPECT_EQ(code, HeadlessApp::kFailed);
  EXPECT_TRUE(fs::is_regular_file(dir / "plain.png"));
  EXPECT_TRUE(fs::is_regular_file(dir / "wall.png"));
  ASSERT_EQ(app.failures().size(), 3u);
  // A camera's clear colour alone is a blank screen; the strip hangs over the right edge.
  EXPECT_NE(app.failures()[0].find("shot plain"), std::string::npos);
  EXPECT_NE(app.failures()[0].find("cut off by the window's edge: Canvas/Strip"), std::string::npos);
  EXPECT_NE(app.failures()[1].find("as much sky below as above"), std::string::npos) << app.failures()[1];
  EXPECT_NE(app.failures()[2].find("Canvas/Strip"), std::string::npos) << app.failures()[2];
}
