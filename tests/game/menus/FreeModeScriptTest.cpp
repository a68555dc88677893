// Free mode's start: the stored car and layout with the game interface, a damaged value falling
// back to the first entry, and silence with sound effects off.
#include <gtest/gtest.h>

#include "game/menus/FreeModeScript.h"
#include "game/state/Keys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game::menus {
namespace {

namespace Keys = state::Keys;
namespace Prefs = state::Prefs;

// Builds a small world with a hidden interface, two hidden cars and two hidden layouts, hands them
// to the script and checks what it has switched on. A test must store its settings before calling
// start(), because the script picks its entries from them. No frame is run afterwards, so the
// results have to be in place when start() returns.
struct FreeMode : ::testing::Test {
  platform::World w;
  platform::SceneObject* ui = nullptr;
  std::vector<platform::SceneObject*> cars, layouts;

  void start() {
    platform::World::BuildScope build(w);
    ui = &w.createObject("GamePlay");
    ui->setActive(false);
    auto& script = w.createObject("Free Mode").addComponent<FreeModeScript>();
    script.gameUI = ui;
    for (const char* name : {"Limousine", "Vintage"}) {
      cars.push_back(&w.createObject(name));
      cars.back()->setActive(false);
      script.cars.emplace_back(cars.back());
    }
    for (const char* name : {"Buttons", "Wheel"}) {
      // Layouts are children of the interface, so one is active in the hierarchy only if both it
      // and the interface are switched on.
      layouts.push_back(&w.createObject(name, &ui->transform()));
      layouts.back()->setActive(false);
      script.controls.emplace_back(layouts.back());
    }
  }
};

TEST_F(FreeMode, ShowsTheStoredCarAndLayoutWithTheGameInterface) {
  // Cars count from 0 and layouts from 1: a stored 1 picks cars[1], while a stored 2 picks
  // layouts[1].
  Prefs::set(w.settings(), Keys::SelectedCar, 1);
  Prefs::set(w.settings(), Keys::Controls, 2);
  start();
  EXPECT_TRUE(ui->activeSelf());
  EXPECT_FALSE(cars[0]->activeSelf());
  EXPECT_TRUE(cars[1]->activeSelf());
  EXPECT_FALSE(layouts[0]->activeSelf());
  EXPECT_TRUE(layouts[1]->activeInHierarchy());
  EXPECT_FALSE(w.audio().paused());
}

TEST_F(FreeMode, DamagedStoredValuesUseTheFirstEntriesAndSoundOffRunsSilent) {
  Prefs::set(w.settings(), Keys::SelectedCar, 7);
  // With layouts counted from 1, 0 lies just below the range and falls back to layouts[0].
  Prefs::set(w.settings(), Keys::Controls, 0);
  Prefs::set(w.settings(), Keys::Sfx, 1);
  platform::LogCapture log;
  start();
  EXPECT_TRUE(cars[0]->activeSelf());
  EXPECT_TRUE(layouts[0]->activeInHierarchy());
  EXPECT_TRUE(
      log.contains(platform::LogLevel::Warning, "stored \"SelectedCar\" is 7, not a car from 0 to 1"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
                           "stored \"Controls\" is 0, not a control layout from 1 to 2"));
  EXPECT_TRUE(w.audio().paused());
}

}  // namespace
}  // namespace game::menus
