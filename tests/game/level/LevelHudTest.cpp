// The shipped level's driving interface on every window from 4:3 to 21:9 (and the square and
// 1280 x 480 extremes): each widget on the screen, none over another or over the ads' banner,
// the middle of the screen (the car and the road round it in the top view) clear, the minimap
// drawn in its frame; at a desk the key hints instead of the touch controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Keys.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/level/LevelFixture.h"

using level_test::run;
using platform::SceneObject;
using platform::ui::Rect;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

const char* const kGP = "Canvas/GamePlay/";

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
         b.min.y < a.max.y - 0.5f;
}

struct LevelHud : level_test::ShippedLevel {
  /// Level 1 started with `controls` stored under "Controls" (0: never chosen), on a screen
  /// with a touch screen or not and one gamepad.
  void start(int controls, bool touchScreen) {
    if (controls > 0) Prefs::set(world.settings(), Keys::Controls, controls);
    ASSERT_TRUE(loadLevel(1));
    if (touchScreen) world.input().scripted().setTouchScreens(1);
    world.input().scripted().setGamepads(1);
    run(world, 0.2f);
    platform::sendMessage(at("Level Manager"), "StartGame");
    run(world, 0.1f);
  }
  void resize(int w, int h) {
    world.input().scripted().resize(w, h);
    run(world, 2 * level_test::kFrame);
  }
  /// The interface's blocks on screen now: every widget the player keeps seeing while driving.
  std::vector<SceneObject*> blocks() {
    std::vector<SceneObject*> out;
    for (const char* layout : {"Controls/Layout1", "Controls/Layout2"})
      for (platform::Transform* t : at(std::string(kGP) + layout).transform().children())
        out.push_back(&t->object());
    for (const char* name :
         {"Gear", "KeyHints", "PadHints", "CameraButton", "SlowMotion", "SnapButton", "PauseButton",
          "MiniMap", "RouteArrow", "Readouts/Objective", "Readouts/Hits", "Readouts/Speed"})
      out.push_back(&at(std::string(kGP) + name));
    for (const char* path : {"Canvas/Time", "Canvas/Progressbar/Caption", "Canvas/ParkingRing"})
      out.push_back(&at(path));
    std::erase_if(out, [](SceneObject* o) { return !o->activeInHierarchy(); });
    return out;
  }
  /// The widest banner the ads may show: 728 x 90 canvas units at the top middle.
  Rect banner(platform::Vec2 screen) {
    float k = world.ui().canvasScale(*at("Canvas").getComponent<platform::ui::Canvas>());
    float w = std::min(728 * k, screen.x);
    return {{(screen.x - w) / 2, screen.y - 90 * k}, {(screen.x + w) / 2, screen.y}};
  }
  void expectLaidOut(const char* what) {
    const platform::Vec2 screen = world.ui().screenSize();
    SCOPED_TRACE(::testing::Message() << what << " at " << screen.x << " x " << screen.y);
    // The top view looks straight down on the car in the middle: keep a square round it clear,
    // 0.18 of the screen's height each way (about 6 m of road).
    const float r = 0.18f * screen.y;
    const Rect middle{{screen.x / 2 - r, screen.y / 2 - r}, {screen.x / 2 + r, screen.y / 2 + r}};
    const std::vector<SceneObject*> shown = blocks();
    for (size_t i = 0; i < shown.size(); ++i) {
      const Rect a = world.ui().screenRect(*shown[i]);
      const std::string name = shown[i]->path();
      EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= screen.x + 0.5f &&
                  a.max.y <= screen.y + 0.5f)
          << name << " is cut off";
      EXPECT_FALSE(overlap(a, banner(screen))) << name << " is under the banner";
      EXPECT_FALSE(overlap(a, middle)) << name << " covers the middle";
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(overlap(a, world.ui().screenRect(*shown[j]))) << name << " covers " << shown[j]->path();
    }
    // The map camera draws into the frame, wherever the window put it.
    const Rect frame = world.ui().screenRect(at(std::string(kGP) + "MiniMap"));
    auto* map = at("MiniMapCamera").getComponent<platform::render::Camera>();
    EXPECT_NEAR(map->viewportPosition.x * screen.x, frame.min.x, 0.5f);
    EXPECT_NEAR(map->viewportPosition.y * screen.y, frame.min.y, 0.5f);
    EXPECT_NEAR(map->viewportSize.x * screen.x, frame.width(), 0.5f);
    EXPECT_NEAR(map->viewportSize.y * screen.y, frame.height(), 0.5f);
  }
};

struct Size {
  int w, h;
};
// 4:3, 3:2, 16:10, 16:9 (three sizes), 21:9 (two), the square and the short extreme.
const Size kSizes[] = {{1024, 768}, {1080, 720},  {1280, 800},  {1280, 720}, {1920, 1080},
                       {854, 480},  {2560, 1080}, {3440, 1440}, {720, 720},  {1280, 480}};

}  // namespace

TEST_F(LevelHud, EveryWindowShowsTheTouchLayoutsWholeApartAndClearOfTheMiddle) {
  start(1, true);
  for (int layout : {1, 2}) {
    at(std::string(kGP) + "Controls/Layout1").setActive(layout == 1);
    at(std::string(kGP) + "Controls/Layout2").setActive(layout == 2);
    for (Size s : kSizes) {
      resize(s.w, s.h);
      expectLaidOut(layout == 1 ? "buttons" : "steering wheel");
    }
  }
  // While the spot's ring fills it takes the objective's place.
  at("Canvas/ParkingRing").setActive(true);
  run(world, 2 * level_test::kFrame);
  EXPECT_FALSE(active(std::string(kGP) + "Readouts/Objective"));
  for (Size s : kSizes) {
    resize(s.w, s.h);
    expectLaidOut("the ring filling");
  }
}

TEST_F(LevelHud, ADeskShowsKeyAndPadHintsInsteadOfTheTouchControls) {
  start(0, false);
  EXPECT_FALSE(active(std::string(kGP) + "Controls"));
  EXPECT_FALSE(active(std::string(kGP) + "Gear"));
  // The level still chose its layout: it shows as soon as the player asks for it.
  EXPECT_TRUE(at(std::string(kGP) + "Controls/Layout1").activeSelf());
  EXPECT_TRUE(active(std::string(kGP) + "KeyHints"));
  EXPECT_TRUE(active(std::string(kGP) + "PadHints"));
  for (Size s : kSizes) {
    resize(s.w, s.h);
    expectLaidOut("key and pad hints");
  }
  Prefs::set(world.settings(), Keys::Controls, 1);  // chosen in the pause menu
  run(world, level_test::kFrame);
  EXPECT_TRUE(active(std::string(kGP) + "Controls/Layout1"));
  EXPECT_FALSE(active(std::string(kGP) + "KeyHints"));
}

TEST_F(LevelHud, TheStoredLayoutShowsWithATouchScreen) {
  start(2, true);
  EXPECT_TRUE(active(std::string(kGP) + "Controls/Layout2"));
  EXPECT_FALSE(active(std::string(kGP) + "Controls/Layout1"));
  EXPECT_FALSE(active(std::string(kGP) + "KeyHints"));
  EXPECT_FALSE(active(std::string(kGP) + "PadHints"));
}

TEST_F(LevelHud, TheRouteArrowPointsTowardTheFirstCheckpoint) {
  start(0, false);
  ASSERT_TRUE(active(std::string(kGP) + "RouteArrow/Pointer"));
  // Level 1 starts at the kerb with its first checkpoint ahead, a little to the left.
  SceneObject& car = *world.findWithTag("Car");
  platform::Vec3 to =
      at("Level Manager/Level1/CheckPoints/CheckPoint1").transform().position() - car.transform().position();
  auto c = world.ui().screenCorners(at(std::string(kGP) + "RouteArrow/Pointer/Arrow"));
  platform::Vec2 up = c[1] - c[0];
  float onScreen = std::atan2(up.x, up.y), inWorld = std::atan2(to.x, to.z);  // the car heads along +z
  EXPECT_NEAR(onScreen, inWorld, 0.01f);
  EXPECT_LT(onScreen, 0);
}
