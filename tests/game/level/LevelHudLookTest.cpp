// The shipped level's driving interface and snapshot panel in the menus' look: what the player
// presses and what carries words is a drawn picture (rounded, with icons), not a flat box of
// colour; the top right buttons are icons without words; the snapshot panel opens as the
// dialogs do, whole, centred and below the ads' banner on every window.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/device/ScreenShotScript.h"
#include "game/state/Keys.h"
#include "game/vehicle/InputManager.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/level/LevelFixture.h"

using level_test::run;
using platform::SceneObject;
using platform::ui::Rect;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

void eachUnder(SceneObject& root, const std::function<void(SceneObject&)>& fn) {
  fn(root);
  for (platform::Transform* t : root.transform().children()) eachUnder(t->object(), fn);
}

bool hasText(SceneObject& o) {
  bool found = false;
  eachUnder(o, [&](SceneObject& d) { found = found || d.getComponent<platform::ui::Text>() != nullptr; });
  return found;
}

bool inside(const Rect& a, const Rect& b) {
  return a.min.x >= b.min.x - 0.5f && a.min.y >= b.min.y - 0.5f && a.max.x <= b.max.x + 0.5f &&
         a.max.y <= b.max.y + 0.5f;
}

struct LevelHudLook : level_test::ShippedLevel {
  void SetUp() override {
    ShippedLevel::SetUp();
    Prefs::set(world.settings(), Keys::Controls, 1);
    ASSERT_TRUE(loadLevel(1));
    world.input().scripted().setTouchScreens(1);
    run(world, 0.2f);
    platform::sendMessage(at("Level Manager"), "StartGame");
    run(world, 0.1f);
  }
  /// Whether the sprite is a picture file (rounded shapes, icons) rather than a flat colour.
  bool drawn(const platform::ui::Image& image) {
    const nlohmann::json* entry = files.catalogue().sprite(image.sprite.name);
    return entry && entry->contains("file");
  }
};

}  // namespace

// Both layouts, the shared buttons, the readouts and the snapshot panel: every picture that
// takes touches and every plate behind words.
TEST_F(LevelHudLook, WhatThePlayerPressesOrReadsIsADrawnPicture) {
  int pressable = 0, plates = 0;
  for (const char* root : {"Canvas/GamePlay", "Canvas/Time", "Canvas/Progressbar",
                           "Canvas/SnapshotPanel/Dialog", "Canvas/SnapshotPanel/Menu"})
    eachUnder(at(root), [&](SceneObject& o) {
      auto* image = o.getComponent<platform::ui::Image>();
      if (!image) return;
      const bool presses = image->raycastTarget;
      if (!presses && !hasText(o)) return;
      (presses ? pressable : plates)++;
      EXPECT_TRUE(drawn(*image)) << o.path() << " is a flat box of \"" << image->sprite.name << "\"";
    });
  // The walk found them: two steering buttons, the wheel, six pedals, the gear, four buttons,
  // the panel's box and its three buttons; the three readouts, the clock, the caption, the two
  // hints and the panel's ribbon.
  EXPECT_GE(pressable, 18);
  EXPECT_GE(plates, 8);

  // The top right buttons say what they do with an icon, as the menus' round buttons.
  for (const char* name : {"PauseButton", "CameraButton", "SlowMotion", "SnapButton"}) {
    SceneObject& b = at(std::string("Canvas/GamePlay/") + name);
    EXPECT_FALSE(hasText(b)) << name << " has words";
    auto* icon = world.findByPath(b.path() + "/Icon");
    ASSERT_TRUE(icon) << name;
    EXPECT_TRUE(drawn(*icon->getComponent<platform::ui::Image>())) << name;
  }
}

// The gear switch shows the gear the accelerator drives in: its drive picture at the start,
// the other after a switch, and back.
TEST_F(LevelHudLook, TheGearSwitchShowsTheChosenGear) {
  auto* gear = at("Canvas/GamePlay/Gear").getComponent<platform::ui::Image>();
  ASSERT_TRUE(gear);
  const std::string drive = gear->sprite.name;
  EXPECT_TRUE(drawn(*gear));
  auto* input = at("InputManager").getComponent<game::vehicle::InputManager>();
  ASSERT_TRUE(input);
  input->SwitchGear(&at("Canvas/GamePlay/Gear"));
  const std::string reverse = gear->sprite.name;
  EXPECT_NE(reverse, drive);
  EXPECT_TRUE(drawn(*gear));
  input->SwitchGear(&at("Canvas/GamePlay/Gear"));
  EXPECT_EQ(gear->sprite.name, drive);
}

// Opened by its button as the player opens it, on every window from 4:3 to 21:9 and the square
// and short extremes: the dimmer covers the window, the box is centred, and the box, the
// picture and the buttons lie whole on the screen below the banner, the buttons on the box
// and clear of the picture.
TEST_F(LevelHudLook, TheSnapshotPanelFitsEveryWindowCentredAndBelowTheBanner) {
  at("SnapShot").getComponent<game::device::ScreenShotScript>()->SnapshotButtonClicked();
  run(world, 0.2f);
  ASSERT_TRUE(active("Canvas/SnapshotPanel/Menu"));
  const std::string p = "Canvas/SnapshotPanel/";
  for (platform::Vec2 s : {platform::Vec2{1024, 768},
                           {1280, 720},
                           {1920, 1080},
                           {2560, 1080},
                           {3440, 1440},
                           {720, 720},
                           {1280, 480}}) {
    world.input().scripted().resize(int(s.x), int(s.y));
    run(world, 2 * level_test::kFrame);
    SCOPED_TRACE(::testing::Message() << s.x << " x " << s.y);
    const float k = world.ui().canvasScale(*at("Canvas").getComponent<platform::ui::Canvas>());
    const Rect screen{{0, 0}, s}, belowBanner{{0, 0}, {s.x, s.y - 90 * k}};
    const Rect dim = world.ui().screenRect(at("Canvas/SnapshotPanel"));
    EXPECT_TRUE(inside(screen, dim) && inside(dim, screen)) << "the dimmer does not cover the window";
    const Rect box = world.ui().screenRect(at(p + "Dialog"));
    EXPECT_NEAR(box.center().x, s.x / 2, 0.5f);
    EXPECT_NEAR(box.center().y, s.y / 2, 0.5f);
    const Rect picture = world.ui().screenRect(at(p + "Dialog/Frame"));
    EXPECT_TRUE(inside(picture, box)) << "the picture hangs off the box";
    for (const char* root : {"Dialog", "Menu"})
      eachUnder(at(p + root), [&](SceneObject& o) {
        if (!o.activeInHierarchy() || !o.getComponent<platform::ui::Graphic>()) return;
        EXPECT_TRUE(inside(world.ui().screenRect(o), belowBanner))
            << o.path() << " is off screen or under the banner";
      });
    for (const char* b : {"Save", "Share", "Close"}) {
      const Rect r = world.ui().screenRect(at(p + "Menu/" + b));
      EXPECT_TRUE(inside(r, box)) << b << " hangs off the box";
      EXPECT_FALSE(r.min.x < picture.max.x && picture.min.x < r.max.x && r.min.y < picture.max.y &&
                   picture.min.y < r.max.y)
          << b << " covers the picture";
    }
  }
}
