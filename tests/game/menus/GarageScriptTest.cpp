/*
 * Drives the garage's category bar through its click handlers and checks the button sprites, the
 * grids, the click sound and the scene that follows. The fixture starts with Balloons selected and
 * its grid open, and Paint closed. Each test then presses a category or goes back, and reads the
 * result from the same objects.
 */
#include "game/menus/DressupItem.h"
#include "game/menus/GarageScript.h"
#include "game/menus/MenuFixture.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using game::menus::DressupItem;
using game::menus::GarageScript;
using platform::SceneObject;
using platform::World;
using namespace menus_test;

namespace {

// Two category buttons, each with a shown look ("XShown") kept in the disabled slot and the
// other look ("XOther") in the pressed slot, their grids, and the bar's script.
struct GarageBar : MenuTest {
  MenuWorld m;
  GarageScript* garage = nullptr;
  platform::ui::Button* balloons = nullptr;
  platform::ui::Button* paint = nullptr;
  platform::audio::AudioSource* click = nullptr;

  // The base SetUp comes first, so the shared game state is reset before the script starts. The
  // selected button is set before the frame that starts the script.
  void SetUp() override {
    MenuTest::SetUp();
    m.addMarkers();
    World& w = m.world;
    click = &m.makeClick();
    balloons = &category("Balloons", true);
    paint = &category("Paint", false);
    garage = &w.createObject("Garage").addComponent<GarageScript>();
    garage->selectedMenuItemButton = balloons;
    m.frames(1);
  }
  platform::ui::Button& category(const std::string& name, bool selected) {
    SceneObject& grid = m.world.createObject(name + "Grid");
    grid.setActive(selected);
    SceneObject& o = m.world.createObject(name);
    auto& image = o.addComponent<platform::ui::Image>();
    // The selected category starts with its image on the pressed sprite, the other one with its
    // image on the disabled sprite; the three slots are filled alike for both.
    image.sprite = {name + (selected ? "Other" : "Shown")};
    auto& b = o.addComponent<platform::ui::Button>();
    b.pressedSprite = {name + "Other"};
    b.disabledSprite = {name + "Shown"};
    b.highlightedSprite = {name + "Shown"};
    auto& item = o.addComponent<DressupItem>();
    item.itemName = name;
    item.subItemsGrid = &grid;
    item.buttonSound = click;
    return b;
  }
  // Joins the image and its three slots into one string, so a single comparison covers a whole
  // swap and a failure prints all four names.
  static std::string looks(const platform::ui::Button& b) {
    return b.getComponent<platform::ui::Image>()->sprite.name + " h:" + b.highlightedSprite.name +
           " p:" + b.pressedSprite.name + " d:" + b.disabledSprite.name;
  }
  bool gridShown(const std::string& name) { return m.world.findByPath(name + "Grid")->activeSelf(); }
};

}  // namespace

TEST_F(GarageBar, SelectingACategorySwapsBothLooksAndTheGrids) {
  garage->MenuButtonClicked(&paint->object());
  // Pressed and disabled trade places, and the image and highlight take the new disabled sprite.
  // Paint had pressed PaintOther and disabled PaintShown, so its image turns to PaintOther.
  EXPECT_EQ(looks(*paint), "PaintOther h:PaintOther p:PaintShown d:PaintOther");
  // The same swap runs on the category being left. Its image already held BalloonsOther, so here
  // just the slots change.
  EXPECT_EQ(looks(*balloons), "BalloonsOther h:BalloonsOther p:BalloonsShown d:BalloonsOther");
  EXPECT_FALSE(gridShown("Balloons"));
  EXPECT_TRUE(gridShown("Paint"));
  EXPECT_EQ(garage->selectedMenuItemButton.get(), paint);
  EXPECT_TRUE(click->isPlaying());

  // Back again: each look toggles back.
  garage->MenuButtonClicked(&balloons->object());
  EXPECT_EQ(looks(*paint), "PaintShown h:PaintShown p:PaintOther d:PaintShown");
  EXPECT_TRUE(gridShown("Balloons"));
  EXPECT_FALSE(gridShown("Paint"));
}

TEST_F(GarageBar, PressingTheSelectedCategoryAgainChangesNothing) {
  std::string before = looks(*balloons);
  garage->MenuButtonClicked(&balloons->object());
  EXPECT_EQ(looks(*balloons), before);
  EXPECT_TRUE(gridShown("Balloons"));
  EXPECT_FALSE(gridShown("Paint"));
  // The sound belongs to a change of category, so a repeated press must not start it.
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(m.trace.of("message").empty());
}

TEST_F(GarageBar, BackAndTheBackKeyGoToLevelSelectionThroughTheLoadingScreen) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    m.open("Garage");  // a marker scene; the bar script is rebuilt below
    garage = &m.world.createObject("Bar").addComponent<GarageScript>();
    m.frames(1);
    // Cleared on each pass, so the name found below was written by this pass and not left by the
    // one before.
    Constansts::SceneToLoad.clear();
    if (key)
      m.tap("escape");
    else
      garage->BackClicked();
    // The scene changes on a frame after the request. LoadingScene is an empty marker here, so the
    // extra frames run by tap() do not lead on to another scene.
    m.frames(1);
    EXPECT_EQ(m.world.currentScene(), "LoadingScene");
    EXPECT_EQ(Constansts::SceneToLoad, "LevelSelection");
  }
}

TEST_F(GarageBar, AGarageWithoutASelectedCategoryIsRefused) {
  const platform::TypeInfo* type = platform::Registry::instance().find("GarageScript");
  ASSERT_TRUE(type && type->check);
  // The check returns an empty text for a complete component and otherwise a text naming the
  // missing field.
  EXPECT_EQ(type->check(*garage), "");
  GarageScript& empty = m.world.createObject("Other").addComponent<GarageScript>();
  EXPECT_NE(type->check(empty).find("selectedMenuItemButton"), std::string::npos);
}
