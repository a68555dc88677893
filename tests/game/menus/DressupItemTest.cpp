#include "game/ads/AdsFixture.h"
#include "game/level/WatchVideoDialogScript.h"
#include "game/menus/DressupItem.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialTextures.h"
#include "platform/settings/Settings.h"

using game::menus::DressupItem;
using platform::SceneObject;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

constexpr int kChoices = 6;

// The garage's categories on the ads rig's world: each with decorations "None" + 5 looks on
// the car (or six paint textures), a grid of six cells of which the last three carry a lock
// cover, the sounds, and one watch-video dialog they share.
struct Dressup : ads_test::AdsTest {
  ads_test::AdsRig rig;
  platform::World& w = rig.world;
  SceneObject* car = nullptr;
  game::level::WatchVideoDialogScript* video = nullptr;
  platform::audio::AudioSource* click = nullptr;
  platform::audio::AudioSource* undo = nullptr;
  platform::audio::AudioSource* apply = nullptr;

  void SetUp() override {
    AdsTest::SetUp();
    car = &w.createObject("Car");
    click = &source("Click");
    undo = &source("Undo");
    apply = &source("Apply");
    SceneObject& dialog = w.createObject("WatchVideo");
    dialog.setActive(false);
    video = &dialog.addComponent<game::level::WatchVideoDialogScript>();
  }
  platform::audio::AudioSource& source(const std::string& name) {
    auto& s = w.createObject(name).addComponent<platform::audio::AudioSource>();
    s.clip = {name};
    s.playOnAwake = false;
    return s;
  }
  /// A category; `stored` written first unless 0. Its start runs in the frame that follows.
  DressupItem& category(const std::string& name, bool paint, int stored = 0) {
    if (stored) Prefs::set(w.settings(), name, stored);
    SceneObject& grid = w.createObject(name + "Grid");
    for (int k = 1; k <= kChoices; ++k) {
      SceneObject& cell = w.createObject("Cell" + std::to_string(k), &grid.transform());
      cell.transform().setLocalPosition({100.0f * static_cast<float>(k), 0, 0});
      if (k > 3) w.createObject("Lock", &cell.transform());
    }
    SceneObject& o = w.createObject(name);
    auto& item = o.addComponent<DressupItem>();
    item.itemName = name;
    item.subItemsGrid = &grid;
    item.buttonSound = click;
    item.undoSound = undo;
    item.applySource = apply;
    item.sound = {"Applied"};
    item.watchVideoDialog = video;
    if (paint) {
      for (int k = 1; k <= kChoices; ++k) item.textures.push_back("Paint" + std::to_string(k));
      item.textureMaterial = {"LimoPaint"};
    } else {
      SceneObject& group = w.createObject(name, &car->transform());
      for (int k = 1; k <= kChoices; ++k) {
        SceneObject& look = w.createObject(k == 1 ? "None" : name + std::to_string(k), &group.transform());
        look.setActive(k == (stored ? stored : 1));
      }
      item.subItems = &group;
    }
    return item;
  }
  /// Which decorations of `group` are shown, as their 1-based numbers.
  std::vector<int> shown(const std::string& group) {
    std::vector<int> out;
    const auto& looks = car->transform().find(group)->children();
    for (size_t i = 0; i < looks.size(); ++i)
      if (looks[i]->object().activeSelf()) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  int covers(const std::string& name) {
    int n = 0;
    for (platform::Transform* cell : w.findByPath(name + "Grid")->transform().children())
      n += !cell->children().empty();
    return n;
  }
};

}  // namespace

TEST_F(Dressup, StartsAtTheStoredChoiceAndADamagedValueShowsTheFirstWithAWarning) {
  struct Case {
    int stored;  // 0: never stored
    int expected;
    bool warns;
  } cases[] = {{0, 0, false}, {1, 0, false}, {4, 3, false}, {6, 5, false}, {7, 0, true}, {-2, 0, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    platform::LogCapture log;
    DressupItem& item = category("Ribbons" + std::to_string(++n), false, c.stored);
    rig.frames(1);
    EXPECT_EQ(item._prevItemNum, c.expected);
    EXPECT_EQ(log.contains(platform::LogLevel::Warning, "the first is shown"), c.warns);
    if (!c.warns) continue;
    // The first choice is now the shown one: picking it does nothing, and nothing indexes past.
    item.SubItemClicked(1);
    EXPECT_FALSE(undo->isPlaying());
    EXPECT_EQ(Prefs::get(w.settings(), item.itemName, 0), c.stored);
    item.SubItemClicked(2);
    EXPECT_EQ(shown(item.itemName), std::vector<int>{2});
  }
}

TEST_F(Dressup, PickingAChoiceSwitchesTheDecorationSoundsAndStoresIt) {
  DressupItem& item = category("Balloons", false, 2);
  rig.frames(1);
  item.SubItemClicked(5);
  EXPECT_EQ(shown("Balloons"), std::vector<int>{5});
  EXPECT_EQ(apply->oneShotCount(), 1);
  EXPECT_FALSE(undo->isPlaying());
  EXPECT_EQ(Prefs::get(w.settings(), "Balloons", 0), 5);

  item.SubItemClicked(1);
  EXPECT_EQ(shown("Balloons"), std::vector<int>{1});
  EXPECT_TRUE(undo->isPlaying());
  EXPECT_EQ(Prefs::get(w.settings(), "Balloons", 0), 1);

  // Sound effects off: applied silently.
  Prefs::set(w.settings(), Keys::Sfx, 1);
  undo->stop();
  int shots = apply->oneShotCount();
  item.SubItemClicked(3);
  EXPECT_EQ(shown("Balloons"), std::vector<int>{3});
  EXPECT_EQ(apply->oneShotCount(), shots);
  Prefs::set(w.settings(), Keys::Sfx, 0);
  item.SubItemClicked(1);
}

TEST_F(Dressup, PickingTheShownChoiceIsSilentAndStoresNothing) {
  DressupItem& item = category("Flowers", false, 3);
  rig.frames(1);
  bool wrote = false;
  w.settings().setWriteListener([&](std::string_view, int) { wrote = true; });
  item.SubItemClicked(3);
  w.settings().setWriteListener({});
  EXPECT_FALSE(wrote);
  EXPECT_EQ(apply->oneShotCount(), 0);
  EXPECT_FALSE(undo->isPlaying());
  EXPECT_EQ(shown("Flowers"), std::vector<int>{3});
}

TEST_F(Dressup, TheMarkSitsOnTheCurrentChoiceFollowsEachPickAndShowsOnlyWithTheGrid) {
  DressupItem& shownItem = category("Bouquets", false, 3);
  DressupItem& hiddenItem = category("Paint", true, 2);
  hiddenItem.subItemsGrid->setActive(false);
  SceneObject& shownMark = w.createObject("BouquetsMark");
  SceneObject& hiddenMark = w.createObject("PaintMark");
  shownItem.selectedMark = &shownMark;
  hiddenItem.selectedMark = &hiddenMark;
  auto x = [](SceneObject& mark) { return mark.transform().localPosition().x; };
  rig.frames(1);
  EXPECT_TRUE(shownMark.activeSelf());
  EXPECT_FLOAT_EQ(x(shownMark), 300);  // on the stored choice's cell from the start
  EXPECT_FALSE(hiddenMark.activeSelf());

  shownItem.SubItemClicked(5);
  EXPECT_FLOAT_EQ(x(shownMark), 500);
  shownItem.SubItemClicked(1);
  EXPECT_FLOAT_EQ(x(shownMark), 100);

  // Another category selected: this mark goes with its grid, the other's comes on its own choice.
  shownItem.HideSubItemsGrid();
  hiddenItem.ShowSUbItemsGrid();
  EXPECT_FALSE(shownMark.activeSelf());
  EXPECT_TRUE(hiddenMark.activeSelf());
  EXPECT_FLOAT_EQ(x(hiddenMark), 200);
  hiddenItem.SubItemClicked(6);
  EXPECT_FLOAT_EQ(x(hiddenMark), 600);
  hiddenItem.SubItemClicked(9);  // refused: the mark stays
  EXPECT_FLOAT_EQ(x(hiddenMark), 600);
}

TEST_F(Dressup, PaintChoicesRetextureTheMaterial) {
  DressupItem& item = category("Paint", true);
  rig.frames(1);
  item.SubItemClicked(4);
  const std::string* texture = platform::render::MaterialTextures::of(w).texture("LimoPaint");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(*texture, "Paint4");
  EXPECT_EQ(Prefs::get(w.settings(), Keys::Paint, 0), 4);
  item.SubItemClicked(9);  // no such choice: refused, nothing indexes past the textures
  EXPECT_EQ(*platform::render::MaterialTextures::of(w).texture("LimoPaint"), "Paint4");
  EXPECT_EQ(Prefs::get(w.settings(), Keys::Paint, 0), 4);
}

TEST_F(Dressup, ARewardedViewUnlocksThatCategoryOnlyAndDecliningKeepsTheCovers) {
  DressupItem& balloons = category("Balloons", false);
  DressupItem& ribbons = category("Ribbons", false);
  rig.settle();

  // Declined: the covers stay, the dialog keeps the operation until another category sets its own.
  ribbons.LockedItemClicked();
  EXPECT_TRUE(video->object().activeSelf());
  video->NotNowClicked();
  rig.frames(60);
  EXPECT_FALSE(video->object().activeSelf());
  EXPECT_EQ(covers("Ribbons"), 3);
  EXPECT_FALSE(video->onSuccessEvent.empty());

  // Watched: the real ads manager answers and the balloons' covers go, the ribbons' stay.
  balloons.LockedItemClicked();
  rig.frames(2);
  video->YesClicked();
  rig.frames(30);
  EXPECT_EQ(covers("Balloons"), 0);
  EXPECT_EQ(covers("Ribbons"), 3);
  EXPECT_FALSE(video->object().activeSelf());
  // The unlock is not stored.
  EXPECT_EQ(Prefs::get(w.settings(), "Balloons", -1), -1);
}
