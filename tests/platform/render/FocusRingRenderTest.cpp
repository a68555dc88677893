// The keyboard focus ring in real pixels (EGL off-screen; skipped where it cannot start).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::render {
namespace {

class FocusRing : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.input().setScreenSize(320, 240);
    std::string why;
    offscreen_ = OffscreenRenderer::start(world_, why);
    if (!offscreen_) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
    SceneObject& canvas = world_.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    // A white dialog with a violet button on it: the ring must read on both.
    SceneObject& dialog = world_.createObject("Dialog", &canvas.transform());
    dialog.addComponent<ui::RectTransform>().size = {1280, 720};
    dialog.addComponent<ui::Image>().color = {1, 1, 1, 1};
    SceneObject& button = world_.createObject("Play", &dialog.transform());
    button.addComponent<ui::RectTransform>().size = {400, 200};
    button.addComponent<ui::Image>().color = {0.62f, 0.25f, 0.78f, 1};
    button.addComponent<ui::Button>();
    button_ = &button;
    world_.frame(1.0f / 60);
  }

  static bool warm(const uint8_t* p) { return p[0] > 220 && p[1] > 170 && p[2] < 170; }
  static bool dark(const uint8_t* p) { return p[0] < 70 && p[1] < 70 && p[2] < 70; }

  /// Share of the pixels `out` pixels outside the button's edge, all the way round, that pass.
  double shareAround(const Picture& shot, float out, bool (*test)(const uint8_t*)) {
    ui::Rect r = world_.ui().screenRect(*button_);
    int x0 = int(r.min.x - out), x1 = int(r.max.x + out), y0 = int(r.min.y - out), y1 = int(r.max.y + out);
    int seen = 0, passed = 0;
    auto look = [&](int x, int y) {
      ++seen;
      passed += test(shot.at(x, shot.height - 1 - y)) ? 1 : 0;
    };
    for (int x = x0 + 3; x <= x1 - 3; ++x) look(x, y0), look(x, y1);
    for (int y = y0 + 3; y <= y1 - 3; ++y) look(x0, y), look(x1, y);
    return double(passed) / seen;
  }

  World world_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  SceneObject* button_ = nullptr;
};

TEST_F(FocusRing, ShowsRoundTheFocusedButtonOnlyAfterAMenuMove) {
  auto shot = captureScreen(world_);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shareAround(*shot, 4.5f, warm), 0.0);
  EXPECT_EQ(shareAround(*shot, 8, dark), 0.0);

  world_.input().scripted().pressKey("down");
  world_.frame(1.0f / 60);
  ASSERT_TRUE(world_.ui().focusShown());
  shot = captureScreen(world_);
  ASSERT_TRUE(shot);
  EXPECT_GT(shareAround(*shot, 4.5f, warm), 0.95);  // the bright band over the white dialog
  EXPECT_GT(shareAround(*shot, 2, dark), 0.95);     // its dark edge against the violet button
  EXPECT_GT(shareAround(*shot, 8, dark), 0.95);     // and against the white
  ui::Rect r = world_.ui().screenRect(*button_);
  const uint8_t* inside = shot->at(int(r.center().x), shot->height - 1 - int(r.center().y));
  EXPECT_FALSE(warm(inside) || dark(inside));  // the button itself stays uncovered

  world_.input().scripted().mouseMove({5, 5});
  world_.frame(1.0f / 60);
  shot = captureScreen(world_);
  EXPECT_EQ(shareAround(*shot, 4.5f, warm), 0.0);
}

}  // namespace
}  // namespace platform::render
