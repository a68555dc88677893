// The level's dialogs as the game ships them: each one, opened as the game opens it, fits every
// window from 4:3 to 21:9 (and a square and a very wide one) centred and whole, below the ads'
// banner, over a dimmer that covers the window; the pause screen's toggles show the stored
// settings; the fail dialog says why the level failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/ObjectiveDialogScript.h"
#include "game/menus/PauseScript.h"
#include "game/state/Keys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/game/level/LevelFixture.h"

using level_test::run;
using platform::SceneObject;
using platform::Vec2;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// The banner is at most this many canvas units high, across the top of the screen.
constexpr float kBannerUnits = 90;

const std::vector<Vec2> kScreens = {{800, 600},   {1024, 768},  {1280, 720}, {1920, 1080}, {1680, 720},
                                    {2560, 1080}, {3440, 1440}, {720, 720},  {1280, 480}};

bool under(const SceneObject& o, const SceneObject& root) {
  for (const platform::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->object() == &root) return true;
  return false;
}

struct Box {
  Vec2 min, max;
};

Box boxOf(const platform::ui::Placement& p) {
  Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (Vec2 c : p.corners()) {
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
  }
  return b;
}

class LevelDialogs : public level_test::ShippedLevel {
 protected:
  void SetUp() override {
    ShippedLevel::SetUp();
    ASSERT_TRUE(loadLevel(1));
  }

  SceneObject& car() { return at("Limousine"); }
  game::menus::PauseScript& pause() {
    return *at("Canvas/PauseMenu").getComponent<game::menus::PauseScript>();
  }
  std::string sprite(const std::string& path) {
    auto* image = at(path).getComponent<platform::ui::Image>();
    return image ? image->sprite.name : "(no image)";
  }
  std::string text(const std::string& path) {
    auto* t = at(path).getComponent<platform::ui::Text>();
    return t ? t->text : "(no text)";
  }

  // Everything drawn of the open dialog `root` (its panel resting `restY` canvas units below the
  // middle) on a screen of `screen` pixels: the dimmer covers the screen, the panel is centred,
  // and every picture and text lies on the screen and below the banner.
  void expectFits(const std::string& root, float restY, Vec2 screen) {
    SCOPED_TRACE(root + " on " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    SceneObject& dialog = at(root);
    ASSERT_TRUE(dialog.activeInHierarchy());
    platform::ui::UiLayout layout(screen);
    float scale = platform::ui::UiLayout::rootCanvas(dialog)->scaleFor(screen);
    float bannerBottom = screen.y - kBannerUnits * scale;
    int drawn = 0;
    layout.walk(world, [&](const SceneObject& o, const platform::ui::Placement& p) {
      if (!under(o, dialog)) return;
      Box b = boxOf(p);
      if (&o == &dialog) {
        EXPECT_NEAR(b.min.x, 0, 0.5f);
        EXPECT_NEAR(b.min.y, 0, 0.5f);
        EXPECT_NEAR(b.max.x, screen.x, 0.5f);
        EXPECT_NEAR(b.max.y, screen.y, 0.5f);
        return;
      }
      if (o.name() == "Dialog" && o.transform().parent() == &dialog.transform()) {
        EXPECT_NEAR((b.min.x + b.max.x) / 2, screen.x / 2, 0.5f);
        EXPECT_NEAR((b.min.y + b.max.y) / 2, screen.y / 2 + restY * scale, 0.5f);
      }
      if (!o.getComponent<platform::ui::Graphic>()) return;
      ++drawn;
      EXPECT_GE(b.min.x, -0.5f) << o.path();
      EXPECT_LE(b.max.x, screen.x + 0.5f) << o.path();
      EXPECT_GE(b.min.y, -0.5f) << o.path();
      EXPECT_LE(b.max.y, bannerBottom + 0.5f) << o.path() << " reaches under the banner";
    });
    EXPECT_GT(drawn, 5);
  }
  void expectFitsEverywhere(const std::string& root, float restY = 0) {
    for (Vec2 s : kScreens) expectFits(root, restY, s);
  }
};

}  // namespace

// Each dialog opened as the game opens it, once its entry has played.
TEST_F(LevelDialogs, EachFitsEveryScreenCentredWholeAndClearOfTheBanner) {
  // The objective, fully shown with its OK button (two taps on the empty area).
  run(world, 1.8f);
  auto* objective = at("Canvas/ObjectiveDialog").getComponent<game::level::ObjectiveDialogScript>();
  objective->EmptyAreaClicked();
  objective->EmptyAreaClicked();
  ASSERT_TRUE(active("Canvas/ObjectiveDialog/Dialog/OkButton"));
  expectFitsEverywhere("Canvas/ObjectiveDialog");
  run(world, 1);
  ASSERT_FALSE(active("Canvas/ObjectiveDialog"));

  pause().PauseClicked();
  run(world, 1);
  expectFitsEverywhere("Canvas/PauseMenu");
  pause().ResumeClicked();
  run(world, 1);
  ASSERT_FALSE(active("Canvas/PauseMenu"));

  at("Canvas/WatchVideoDialog").setActive(true);
  run(world, 1);
  expectFitsEverywhere("Canvas/WatchVideoDialog", -31);
  at("Canvas/WatchVideoDialog").setActive(false);

  car().getComponent<game::level::CarCollisionDetectionScript>()->hitCount = 3;
  at("Canvas/LevelFailDialog").setActive(true);
  run(world, 4);
  ASSERT_TRUE(active("Canvas/LevelFailDialog/Dialog/Failed"));
  ASSERT_FALSE(active("Canvas/LevelFailDialog/Dialog/Sheet"));
  expectFitsEverywhere("Canvas/LevelFailDialog");
  at("Canvas/LevelFailDialog").setActive(false);

  at("Canvas/LevelCompleteDialog").setActive(true);
  run(world, 4);
  ASSERT_TRUE(active("Canvas/LevelCompleteDialog/Stars"));
  expectFitsEverywhere("Canvas/LevelCompleteDialog");

  // Even levels ask for a rating over the level-complete dialog.
  at("Canvas/RateDialog").setActive(true);
  run(world, 1);
  expectFitsEverywhere("Canvas/RateDialog");
}

// The sound toggles show the stored settings when the screen opens, follow a toggle, and still
// show it when the screen opens again; the layout toggles show the chosen layout.
TEST_F(LevelDialogs, PauseTogglesShowTheStoredSettings) {
  Prefs::set(world.settings(), Keys::Sfx, 1);
  Prefs::set(world.settings(), Keys::Mfx, 0);
  Prefs::set(world.settings(), Keys::Controls, 2);
  const std::string p = "Canvas/PauseMenu/Dialog/";
  pause().PauseClicked();
  EXPECT_EQ(sprite(p + "Sfx/Icon"), "SfxOff");
  EXPECT_EQ(sprite(p + "Mfx/Icon"), "MfxOn");
  EXPECT_EQ(sprite(p + "SteeringControls"), "CategoryOn");
  EXPECT_EQ(sprite(p + "ButtonControls"), "CategoryOff");
  run(world, 1);
  pause().SfxClicked();
  pause().ControlsClicked(1);
  EXPECT_EQ(sprite(p + "Sfx/Icon"), "SfxOn");
  EXPECT_EQ(sprite(p + "ButtonControls"), "CategoryOn");
  pause().ResumeClicked();
  run(world, 1);
  pause().PauseClicked();
  EXPECT_EQ(sprite(p + "Sfx/Icon"), "SfxOn");
  EXPECT_EQ(sprite(p + "SteeringControls"), "CategoryOff");
  pause().MfxClicked();
  EXPECT_EQ(sprite(p + "Mfx/Icon"), "MfxOff");
  EXPECT_EQ(Prefs::get(world.settings(), Keys::Mfx, 0), 1);
}

// The third counted crash fails the level, and after a continue the next one does; a dialog
// opened without either keeps its general words.
TEST_F(LevelDialogs, FailDialogSaysWhyTheLevelFailed) {
  struct Case {
    int crashes;
    const char* words;
  };
  for (Case c : {Case{3, "Three crashes with traffic"}, Case{4, "One more crash after carrying on"},
                 Case{0, "The ride is over."}}) {
    SCOPED_TRACE(c.crashes);
    ASSERT_TRUE(loadLevel(1));
    run(world, 0.1f);
    car().getComponent<game::level::CarCollisionDetectionScript>()->hitCount = c.crashes;
    at("Canvas/LevelFailDialog").setActive(true);
    run(world, 0.1f);
    EXPECT_NE(text("Canvas/LevelFailDialog/Dialog/Reason").find(c.words), std::string::npos)
        << text("Canvas/LevelFailDialog/Dialog/Reason");
  }
}
