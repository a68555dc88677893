/*
 * Checks the mode selection screen: the interstitial shown on entry, the level gate on free mode,
 * the card that displays that gate, and the buttons that leave the screen. The fixture registers a
 * small scene builder and wires its objects into the script, and each test opens that scene and
 * calls the click handlers directly. Handlers act at once on dialogs, sounds and time scale, but
 * the current scene is checked only after one more frame. Stored settings last from one opening to
 * the next within a test.
 */
#include "game/menus/MenuFixture.h"
#include "game/menus/MenuSupport.h"
#include "game/menus/ModeSelectionScript.h"
#include "platform/ui/Text.h"

using game::menus::ModeSelectionScript;
using platform::SceneObject;
using platform::World;
using namespace menus_test;

namespace {

struct ModeSelectionTest : MenuTest {
  MenuWorld m;
  void SetUp() override {
    MenuTest::SetUp();
    m.scenes.add("ModeSelection", [](World& w) {
      auto& click = w.createObject("ButtonSound").addComponent<platform::audio::AudioSource>();
      click.clip = {"Click"};
      // Keeps the source silent on load, so isPlaying later can only be the result of a click.
      click.playOnAwake = false;
      SceneObject& locked = w.createObject("ModeLocked");
      // Starts hidden, so finding it active after a click proves that the click opened it.
      locked.setActive(false);
      // The free-mode card as the scene has it: lock cover on, the locked line showing.
      SceneObject& card = w.createObject("FreeMode");
      SceneObject& lock = w.createObject("Lock", &card.transform());
      auto& line = w.createObject("Sub", &card.transform()).addComponent<platform::ui::Text>();
      line.text = "opens after level 5";
      auto& screen = w.createObject("Screen").addComponent<ModeSelectionScript>();
      screen.buttonSound = &click;
      screen.modeLockedDialog = &locked;
      screen.freeModeLock = &lock;
      screen.freeModeLine = &line;
    });
    m.addMarkers();
    game::menus::MenuSupport::createAdsManager(m.world);
    // Has to run before the scene is opened, since the first test expects the interstitial to be
    // shown on entry.
    m.run(1.5f);  // the networks start and load an interstitial
  }
  // Looks the script up again on every call, because each opening of the scene builds a new one.
  // Don't keep the reference across m.open.
  ModeSelectionScript& screen() { return *m.world.find("Screen")->getComponent<ModeSelectionScript>(); }
};

}  // namespace

TEST_F(ModeSelectionTest, EnteringShowsTheLoadedInterstitial) {
  m.open("ModeSelection");
  EXPECT_EQ(m.simCount("AdMob.interstitial.show"), 1);
  EXPECT_EQ(m.usage().back(), "ModeSelection");
}

TEST_F(ModeSelectionTest, FreeModeOpensOnlyAboveFiveUnlockedLevels) {
  struct Case {
    int unlocked;  // 0: never stored
    bool opens;
  } cases[] = {{0, false}, {5, false}, {6, true}, {10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    // The row with 0 leaves the key unset, so it must stay first: once a later row has stored a
    // number, it remains in this world's settings.
    if (c.unlocked) Prefs::set(m.world.settings(), Keys::UnlockedLevels, c.unlocked);
    m.open("ModeSelection");
    // This is static state. Without the clear, the name left by the row with 6 would satisfy the
    // check in the row with 10.
    Constansts::SceneToLoad.clear();
    screen().FreeModeClicked();
    EXPECT_EQ(m.usage().back(), "Free Mode Clicked");
    m.frames(1);
    if (c.opens) {
      // Free mode goes by way of the loading scene, with the real destination left in SceneToLoad.
      EXPECT_EQ(m.world.currentScene(), "LoadingScene");
      EXPECT_EQ(Constansts::SceneToLoad, "FreeMode");
      EXPECT_FLOAT_EQ(m.world.time().timeScale(), 1);
      continue;
    }
    EXPECT_EQ(m.world.currentScene(), "ModeSelection");
    EXPECT_TRUE(m.world.findByPath("ModeLocked")->activeSelf());
    // The locked dialog stops game time, so OkClicked must both hide it and set the scale back to
    // 1, or the game would stay frozen.
    EXPECT_FLOAT_EQ(m.world.time().timeScale(), 0);
    screen().OkClicked();
    EXPECT_FALSE(m.world.findByPath("ModeLocked")->activeSelf());
    EXPECT_FLOAT_EQ(m.world.time().timeScale(), 1);
  }
}

TEST_F(ModeSelectionTest, TheFreeModeCardShowsItsLockAndLineFromTheUnlockedLevels) {
  struct Case {
    int unlocked;  // 0: never stored
    bool open;
  } cases[] = {{0, false}, {5, false}, {6, true}, {10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    if (c.unlocked) Prefs::set(m.world.settings(), Keys::UnlockedLevels, c.unlocked);
    m.open("ModeSelection");
    // The same limit as for the click: 5 unlocked levels still show the lock, 6 remove it.
    EXPECT_EQ(m.world.findByPath("FreeMode/Lock")->activeSelf(), !c.open);
    EXPECT_EQ(m.world.findByPath("FreeMode/Sub")->getComponent<platform::ui::Text>()->text,
              c.open ? "drive the town freely" : "opens after level 5");
  }
}

TEST_F(ModeSelectionTest, LevelsAndBackLoadDirectlyAndClickOnlyWithSoundEffectsOn) {
  // The setting is inverted: 0 means sound effects are on, 1 means they are off.
  for (int sfx : {0, 1}) {
    SCOPED_TRACE(sfx);
    Prefs::set(m.world.settings(), Keys::Sfx, sfx);
    m.open("ModeSelection");
    auto* click = m.world.find("ButtonSound")->getComponent<platform::audio::AudioSource>();
    screen().LevelsClicked();
    // Read before the next frame, because the source belongs to the scene that the click is about
    // to leave.
    EXPECT_EQ(click->isPlaying(), sfx == 0);
    EXPECT_EQ(m.usage().back(), "Level Selection Clicked");
    m.frames(1);
    EXPECT_EQ(m.world.currentScene(), "LevelSelection");
    // The first click has already led to LevelSelection, so the screen is opened again for the
    // back button.
    m.open("ModeSelection");
    screen().BackClicked();
    m.frames(1);
    EXPECT_EQ(m.world.currentScene(), "MainMenu");
  }
}
