#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/core/Log.h"

using namespace uitest;

namespace {

void expectRect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// The 1280 × 720 layout on a 1920 × 1080 screen: every canvas unit is 1.5 pixels.
TEST_F(UiFixture, ScreenRectsUnderAScaledCanvas) {
  world.input().setScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(world.ui().canvasScale(*canvas.getComponent<Canvas>()), 1.5f);

  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, size, pos;
    Vec2 min, max;  // expected, pixels
  } cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {100, 50},
       {960 + 150 - 150, 540 + 75 - 75},
       {960 + 150 + 150, 540 + 75 + 75}},
      {"top right corner, pivot there",
       {1, 1},
       {1, 1},
       {1, 1},
       {100, 50},
       {-10, -10},
       {1905 - 150, 1065 - 75},
       {1905, 1065}},
      {"stretched with 20-unit margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-40, -40},
       {0, 0},
       {30, 30},
       {1890, 1050}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {0, 15}, {1920, 135}},
  };
  for (const Case& c : cases) {
    SceneObject& o = widget(c.what, c.pos, c.size);
    auto* rt = o.getComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    expectRect(world.ui().screenRect(o), c.min, c.max, c.what);
  }
}

TEST_F(UiFixture, ChildrenFollowTheirParentsScaleAndTurn) {
  world.input().setScreenSize(1920, 1080);
  SceneObject& panel = widget("Panel", {0, 0}, {400, 200});
  panel.transform().setLocalScale({0.75f, 0.75f, 1});
  // Anchored to the panel's top left corner, 20 units in.
  SceneObject& icon = widget("Icon", {20, -20}, {40, 40}, &panel);
  auto* rt = icon.getComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  // Panel: 300 × 150 canvas units about the centre; its top left at (490, 435) units.
  // Icon: top left 15 units in from there, 30 units square; times 1.5 for pixels.
  expectRect(world.ui().screenRect(icon), {(490 + 15) * 1.5f, (435 - 15 - 30) * 1.5f},
             {(490 + 15 + 30) * 1.5f, (435 - 15) * 1.5f}, "scaled parent");

  // A quarter turn about the pivot: the corners go round.
  SceneObject& wheel = widget("Wheel", {0, 0}, {200, 100});
  wheel.transform().setLocalEulerAngles({0, 0, 90});
  auto c = world.ui().screenCorners(wheel);
  EXPECT_NEAR(c[0].x, 960 + 75, 1e-3f);  // bottom left went to the lower right
  EXPECT_NEAR(c[0].y, 540 - 150, 1e-3f);
  expectRect(world.ui().screenRect(wheel), {960 - 75, 540 - 150}, {960 + 75, 540 + 150}, "turned");
}

TEST_F(UiFixture, MatchBlendsWidthAndHeightRatios) {
  auto& c = *canvas.getComponent<Canvas>();
  world.input().setScreenSize(2560, 720);  // width ratio 2, height ratio 1
  c.match = 0;
  EXPECT_FLOAT_EQ(world.ui().canvasScale(c), 2.0f);
  c.match = 1;
  EXPECT_FLOAT_EQ(world.ui().canvasScale(c), 1.0f);
  c.match = 0.5f;
  EXPECT_NEAR(world.ui().canvasScale(c), std::sqrt(2.0f), 1e-5f);
}

TEST_F(UiFixture, ObjectOutsideACanvasHasNoRect) {
  setLogToStderr(false);
  LogCapture log;
  SceneObject& loose = world.createObject("Loose");
  EXPECT_EQ(world.ui().screenRect(loose), Rect{});
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not under a canvas"));
  setLogToStderr(true);
}

// Filled parts, u and v across and up the image.
TEST(ImageFill, InsideAndOutsideTheFilledPart) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 uv;
    bool inside;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
      {FillMethod::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.6f, 0.5f}, false},
      {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, true},
      {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.6f}, false},
      {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.6f}, true},
      {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.4f}, false},
      // Radial from the bottom, clockwise: a quarter covers the lower left.
      {FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, true},
      {FillMethod::Radial360, 0, true, 0.25f, {0.8f, 0.2f}, false},
      {FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.8f}, false},
      // Counter-clockwise from the bottom: the lower right.
      {FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.2f}, true},
      {FillMethod::Radial360, 0, false, 0.25f, {0.2f, 0.2f}, false},
      // From the top, clockwise: the upper right; three quarters leave only the upper left.
      {FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, true},
      {FillMethod::Radial360, 2, true, 0.75f, {0.8f, 0.2f}, true},
      {FillMethod::Radial360, 2, true, 0.75f, {0.2f, 0.8f}, false},
      // From the right, clockwise: the lower right first; from the left: the upper left.
      {FillMethod::Radial360, 1, true, 0.25f, {0.8f, 0.2f}, true},
      {FillMethod::Radial360, 3, true, 0.25f, {0.2f, 0.8f}, true},
      {FillMethod::Radial360, 3, true, 0.25f, {0.2f, 0.2f}, false},
      // Empty and full, and written past the ends.
      {FillMethod::Radial360, 0, true, 0.0f, {0.2f, 0.2f}, false},
      {FillMethod::Radial360, 0, true, 1.0f, {0.9f, 0.9f}, true},
      {FillMethod::Horizontal, 0, true, 1.4f, {0.99f, 0.5f}, true},
      {FillMethod::Horizontal, 0, true, -0.2f, {0.0f, 0.5f}, false},
      {FillMethod::Horizontal, 0, true, 1.0f, {1.2f, 0.5f}, false},  // outside the image
  };
  Image img;
  int i = 0;
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    EXPECT_EQ(img.fillContains(c.uv), c.inside) << "case " << i;
    ++i;
  }
  img.setFillAmount(1.7f);
  EXPECT_EQ(img.fillAmount, 1.0f);
}

}  // namespace
