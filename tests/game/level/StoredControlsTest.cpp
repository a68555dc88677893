// The stored control layout as the level set-up, the driver input and the pause menu read it:
// for any stored "Controls", damaged ones included, the three agree on the layout in use, the
// steering buttons steer, and a switch in the pause menu leaves exactly one layout on screen.
#include <gtest/gtest.h>

#include "game/level/LevelManagerScript.h"
#include "game/menus/PauseScript.h"
#include "game/state/Keys.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/InputManager.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/Image.h"
#include "tests/game/level/LevelFixture.h"

using game::level::LevelManagerScript;
using game::menus::PauseScript;
using game::vehicle::CarControl;
using game::vehicle::InputManager;
using platform::SceneObject;
using platform::World;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// The parts of a level scene that read "Controls": the level manager with the game interface
// and its two layouts, the car and its driver input, and the pause screen over the same layouts.
struct ControlsLevel {
  World world;
  SceneObject* layouts[2] = {};
  LevelManagerScript* manager = nullptr;
  InputManager* input = nullptr;
  CarControl* car = nullptr;
  PauseScript* pause = nullptr;
  platform::ui::Image* wheelIcon = nullptr;
  platform::ui::Image* buttonsIcon = nullptr;

  /// Builds the level with `stored` under "Controls", runs the starts and starts the game.
  explicit ControlsLevel(int stored) {
    world.setSettings(std::make_shared<platform::settings::MemorySettings>());
    Prefs::set(world.settings(), Keys::Controls, stored);
    build();
    world.frame(level_test::kFrame);  // the starts
    manager->StartGame();
  }
  void build() {
    // Woken together once wired, as a loaded scene is.
    World::BuildScope scope(world);
    SceneObject& gameUI = world.createObject("GamePlay");
    gameUI.setActive(false);
    layouts[0] = &world.createObject("Buttons", &gameUI.transform());
    layouts[1] = &world.createObject("SteeringWheel", &gameUI.transform());
    for (SceneObject* l : layouts) l->setActive(false);
    SceneObject& carObject = world.createObject("Limousine");
    carObject.setTag("Car");
    car = &carObject.addComponent<CarControl>();
    carObject.setActive(false);
    manager = &world.createObject("Level Manager").addComponent<LevelManagerScript>();
    manager->gameUI = &gameUI;
    manager->cars = {&carObject};
    manager->controls = {layouts[0], layouts[1]};
    input = &world.createObject("InputManager").addComponent<InputManager>();

    SceneObject& pauseObject = world.createObject("PauseScreen");
    pauseObject.setActive(false);
    SceneObject& dialog = world.createObject("Dialog", &pauseObject.transform());
    pause = &pauseObject.addComponent<PauseScript>();
    pause->dialog = &dialog;
    pause->controls = {layouts[0], layouts[1]};
    wheelIcon = &world.createObject("Wheel", &dialog.transform()).addComponent<platform::ui::Image>();
    buttonsIcon =
        &world.createObject("Buttons Icon", &dialog.transform()).addComponent<platform::ui::Image>();
    pause->steeringControls = wheelIcon;
    pause->buttonControls = buttonsIcon;
    pause->steeringControlSelected = {"wheelOn"};
    pause->steeringControlDisabled = {"wheelOff"};
    pause->buttonControlSelected = {"buttonsOn"};
    pause->buttonControlDisabled = {"buttonsOff"};
  }
  /// The layout on screen, 1-based; 0 when none or both are.
  int shownLayout() const {
    bool a = layouts[0]->activeInHierarchy(), b = layouts[1]->activeInHierarchy();
    return a == b ? 0 : (a ? 1 : 2);
  }
  /// Right button held for five frames, then let go for ten: the car steers right and back.
  void expectSteering() {
    input->SteerRightDown();
    level_test::run(world, 5 * level_test::kFrame);
    EXPECT_NEAR(car->steerValue, 5 * 0.055f, 1e-4f);
    input->SteerRightUp();
    level_test::run(world, 10 * level_test::kFrame);
    EXPECT_EQ(car->steerValue, 0);
  }
};

TEST(StoredControls, EveryReaderAgreesOnTheLayoutAndTheButtonsSteer) {
  platform::setLogToStderr(false);
  struct Case {
    int stored;
    int layout;  // the layout in use
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {9, 1}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored \"Controls\" " << c.stored);
    platform::LogCapture log;
    ControlsLevel level(c.stored);
    EXPECT_EQ(level.shownLayout(), c.layout);
    EXPECT_EQ(level.input->controlNum, c.layout - 1);
    level.expectSteering();
    EXPECT_EQ(log.count("using the first") > 0, c.layout != c.stored);

    level.pause->PauseClicked();
    EXPECT_EQ(level.pause->controlNum, c.layout);
    EXPECT_EQ(level.wheelIcon->sprite.name, c.layout == 2 ? "wheelOn" : "wheelOff");
    EXPECT_EQ(level.buttonsIcon->sprite.name, c.layout == 1 ? "buttonsOn" : "buttonsOff");

    // The switch hides the layout that was on screen: exactly the other one is left.
    const int other = 3 - c.layout;
    level.pause->ControlsClicked(other);
    level.pause->ResumeClicked();
    level_test::run(level.world, 1);
    EXPECT_EQ(level.shownLayout(), other);
    EXPECT_EQ(level.input->controlNum, other - 1);
    EXPECT_EQ(Prefs::get(level.world.settings(), Keys::Controls, 0), other);
    level.expectSteering();
  }
  platform::setLogToStderr(true);
}

}  // namespace
