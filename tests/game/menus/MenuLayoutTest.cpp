// The menu screens as shipped, laid out at window shapes from square to 8:3: every button
// lies wholly on the screen, is the top-most thing at its middle (so a tap reaches it), clears
// the other buttons and the largest top banner the ads draw; headings sit under that banner;
// the backdrop covers the whole window. Dialogs are checked open, over their screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::SceneObject;
using platform::ui::Rect;

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 720},  {1024, 768}, {960, 720}, {1680, 720},
                           {2560, 1080}, {900, 600},  {720, 720}, {1280, 480}};

// One way a screen looks: what to do first, and the object whose buttons are then on top.
struct State {
  std::string name;
  std::function<void(platform::World&)> prepare;
  std::string root = "Canvas";
};

class MenuLayout : public ::testing::Test {
 protected:
  MenuLayout() : files(LIMO_ASSET_DIR) {
    platform::setLogToStderr(false);
    world.setSceneLoader(&files);
  }
  ~MenuLayout() override { platform::setLogToStderr(true); }

  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0f / 60);
  }
  static bool overlaps(const Rect& a, const Rect& b, float by = 1) {
    return a.min.x + by < b.max.x && b.min.x + by < a.max.x && a.min.y + by < b.max.y &&
           b.min.y + by < a.max.y;
  }
  /// The largest banner the ads draw on this screen (full width, 90 high, at the top).
  static Rect banner(platform::Vec2 screen) {
    platform::ads::BannerStrip strip;
    strip.size = {platform::ads::BannerSize::Kind::Adaptive, platform::ads::BannerSize::kFullWidth, 90};
    return platform::ads::AdScreen::bannerRect(screen, strip);
  }

  /// Loads `scene` at every size and checks it in each of `states`, in order.
  void check(const std::string& scene, const std::vector<State>& states,
             const std::vector<std::string>& headings) {
    for (const Size& size : kSizes) {
      SCOPED_TRACE(scene + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
      world.input().setScreenSize(size.w, size.h);
      ASSERT_TRUE(world.loadSceneNow(scene));
      run(2.5f);
      const platform::Vec2 screen{float(size.w), float(size.h)};
      const Rect ad = banner(screen);
      platform::ui::UiSystem& ui = world.ui();
      for (const std::string& path : headings) {
        SceneObject* h = world.findByPath(path);
        ASSERT_NE(h, nullptr) << path;
        EXPECT_LE(ui.screenRect(*h).max.y, ad.min.y + 0.5f) << path << " reaches under the banner";
      }
      if (SceneObject* bg = world.findByPath("Canvas/Background")) {
        for (SceneObject* o : {bg, world.findByPath("Canvas/Background/Pictures/Bg1")}) {
          if (!o) continue;
          Rect r = ui.screenRect(*o);
          EXPECT_TRUE(r.min.x <= 0.5f && r.min.y <= 0.5f && r.max.x >= screen.x - 0.5f &&
                      r.max.y >= screen.y - 0.5f)
              << o->name() << " leaves a bar: " << r.min.x << "," << r.min.y << " … " << r.max.x << ","
              << r.max.y;
        }
      }
      for (const State& state : states) {
        SCOPED_TRACE(state.name);
        if (state.prepare) {
          state.prepare(world);
          run(1.5f);
        }
        SceneObject* root = world.findByPath(state.root);
        ASSERT_NE(root, nullptr) << state.root;
        std::vector<SceneObject*> buttons;
        for (platform::ui::Button* b : root->getComponentsInChildren<platform::ui::Button>())
          buttons.push_back(&b->object());
        EXPECT_GT(buttons.size(), 0u);
        for (size_t i = 0; i < buttons.size(); ++i) {
          SceneObject& b = *buttons[i];
          Rect r = ui.screenRect(b);
          EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f &&
                      r.max.y <= screen.y + 0.5f)
              << b.name() << " is cut off: " << r.min.x << "," << r.min.y << " … " << r.max.x << ","
              << r.max.y;
          EXPECT_FALSE(overlaps(r, ad)) << b.name() << " lies under the banner";
          SceneObject* top = ui.widgetAt(r.center());
          EXPECT_TRUE(top && top->transform().isChildOf(b.transform()))
              << b.name() << " is covered by " << (top ? top->name() : "nothing");
          for (size_t j = i + 1; j < buttons.size(); ++j) {
            SceneObject& o = *buttons[j];
            if (o.transform().isChildOf(b.transform()) || b.transform().isChildOf(o.transform())) continue;
            EXPECT_FALSE(overlaps(r, ui.screenRect(o))) << b.name() << " overlaps " << o.name();
          }
        }
      }
    }
  }

  static State opened(const std::string& dialog) {
    return {dialog, [dialog](platform::World& w) { w.findByPath(dialog)->setActive(true); }, dialog};
  }

  platform::World world;
  platform::scene::SceneFiles files;
};

TEST_F(MenuLayout, MainMenuWithItsSettingsOpenAndItsDialogs) {
  check("MainMenu",
        {{"menu", nullptr},
         {"settings open",
          [](platform::World& w) { ASSERT_TRUE(w.ui().click(*w.findByPath("Canvas/Settings"))); }},
         opened("Canvas/RateDialog"),
         opened("Canvas/ExitDialog")},
        {"Canvas/Logo", "Canvas/Subtitle"});
}

TEST_F(MenuLayout, ModeSelectionAndItsLockedDialog) {
  check(
      "ModeSelection",
      {{"cards", nullptr},
       {"locked", [](platform::World& w) { ASSERT_TRUE(w.ui().click(*w.findByPath("Canvas/FreeMode"))); },
        "Canvas/ModeLocked"},
       // Its button gives time back (the dialog stops it), so the screen runs on.
       {"unlocked",
        [](platform::World& w) { ASSERT_TRUE(w.ui().click(*w.findByPath("Canvas/ModeLocked/Dialog/Ok"))); }}},
      {"Canvas/Title"});
}

TEST_F(MenuLayout, LevelSelectionAndItsRateDialog) {
  check("LevelSelection", {{"tiles", nullptr}, opened("Canvas/RateDialog")}, {"Canvas/Title"});
}

TEST_F(MenuLayout, GarageWithEachCategoryAndTheVideoOffer) {
  std::vector<State> states{{"balloons", nullptr}};
  for (const char* key : {"Ribbons", "Paint"})
    states.push_back({key, [key](platform::World& w) {
                        ASSERT_TRUE(w.ui().click(*w.findByPath(std::string("Canvas/Categories/") + key)));
                      }});
  states.push_back({"video offer",
                    [](platform::World& w) {
                      ASSERT_TRUE(w.ui().click(*w.findByPath("Canvas/Grids/PaintGrid/Choice5/Lock")));
                    },
                    "Canvas/WatchVideo"});
  check("Garage", states, {"Canvas/Title"});
}

}  // namespace
