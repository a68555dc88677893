/*
 * Builds a level screen of ten buttons, opens it with different stored settings and checks locks,
 * stars, ads, the rate dialog, music and the scenes its buttons lead to. Settings live in the
 * world and outlast a scene load, while the screen's own objects are built anew at each open.
 * Tests therefore store values first, open the scene, and look objects up again by name or path.
 */
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/MenuSupport.h"

using game::menus::LevelSelectionScript;
using platform::SceneObject;
using platform::World;
using namespace menus_test;

namespace {

constexpr int kLevels = 10;

// Ten level buttons laid out as the screen needs them: a caption, then a frame holding
// "Stars" with three hidden star images, and the lock cover.
void buildLevelSelection(World& w) {
  auto& click = w.createObject("ButtonSound").addComponent<platform::audio::AudioSource>();
  click.clip = {"Click"};
  // Keeps the source silent until a button plays it, so isPlaying() tells whether a press made a
  // sound.
  click.playOnAwake = false;
  SceneObject& levels = w.createObject("Levels");
  for (int i = 1; i <= kLevels; ++i) {
    // Levels count from 1, and the helpers below find locks and stars by these exact paths, such
    // as Levels/Level4/Lock.
    SceneObject& button = w.createObject("Level" + std::to_string(i), &levels.transform());
    w.createObject("Caption", &button.transform());
    SceneObject& frame = w.createObject("Frame", &button.transform());
    SceneObject& stars = w.createObject("Stars", &frame.transform());
    // Stars start hidden and locks start shown, so a lit star or an open level is the screen's own
    // doing.
    for (int k = 1; k <= 3; ++k)
      w.createObject("Star" + std::to_string(k), &stars.transform()).setActive(false);
    w.createObject("Lock", &button.transform());
  }
  SceneObject& rate = w.createObject("RateDialog");
  rate.setActive(false);
  auto& screen = w.createObject("Screen").addComponent<LevelSelectionScript>();
  screen.levels = &levels;
  screen.rateDialog = &rate;
  screen.buttonSound = &click;
}

struct LevelSelectionTest : MenuTest {
  MenuWorld m;
  void SetUp() override {
    MenuTest::SetUp();
    // Must come before addMarkers(), which puts an empty scene under each name not yet taken.
    m.scenes.add("LevelSelection", buildLevelSelection);
    m.addMarkers();
  }
  void withAds() {
    game::menus::MenuSupport::createAdsManager(m.world);
    // Gives the ad networks 90 frames to start and load before a test relies on them.
    m.run(1.5f);
  }
  // Looked up at each call, since a reference kept from before a reload would point into the old
  // scene.
  LevelSelectionScript& screen() { return *m.world.find("Screen")->getComponent<LevelSelectionScript>(); }
  bool locked(int level) {
    return m.world.findByPath("Levels/Level" + std::to_string(level) + "/Lock")->activeSelf();
  }
  int starsShown(int level) {
    int n = 0;
    for (int k = 1; k <= 3; ++k)
      n += m.world
               .findByPath("Levels/Level" + std::to_string(level) + "/Frame/Stars/Star" + std::to_string(k))
               ->activeSelf();
    return n;
  }
};

}  // namespace

TEST_F(LevelSelectionTest, OpensTheUnlockedLevelsAndLightsEachLevelsStars) {
  struct Case {
    int unlocked;  // 0: never stored
    // Levels 1 to this number must be open and the rest locked; with nothing stored, level 1 is
    // still open.
    int open;
  } cases[] = {{0, 1}, {3, 3}, {10, 10}};
  // The unstored case has to run first, because the later ones write to the same settings.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    if (c.unlocked) Prefs::set(m.world.settings(), Keys::UnlockedLevels, c.unlocked);
    m.open("LevelSelection");
    for (int level = 1; level <= kLevels; ++level)
      EXPECT_EQ(locked(level), level > c.open) << "level " << level;
  }
  // Stars per level; a damaged value lights no more than the three there are.
  Prefs::set(m.world.settings(), Keys::levelStars(1), 3);
  Prefs::set(m.world.settings(), Keys::levelStars(2), 1);
  Prefs::set(m.world.settings(), Keys::levelStars(10), 2);
  Prefs::set(m.world.settings(), Keys::levelStars(4), 9);
  m.open("LevelSelection");
  // Index 0 is padding, so the level number is the index. Level 4 has 9 stored and shows 3.
  int expected[kLevels + 1] = {0, 3, 1, 0, 3, 0, 0, 0, 0, 0, 2};
  for (int level = 1; level <= kLevels; ++level)
    EXPECT_EQ(starsShown(level), expected[level]) << "level " << level;
}

TEST_F(LevelSelectionTest, EveryThirdVisitShowsTheInterstitial) {
  withAds();
  std::vector<int> shownOn;
  for (int visit = 1; visit <= 9; ++visit) {
    // A shown interstitial is not replaced by itself: have one loaded for every visit.
    game::menus::MenuSupport::findAdsManager(m.world)->RequestAdmobInterstitial();
    m.run(3.5f);
    // Counted after the loading time, so a difference can come only from this visit's open().
    int before = m.simCount("AdMob.interstitial.show");
    m.open("LevelSelection");
    if (m.simCount("AdMob.interstitial.show") > before) shownOn.push_back(visit);
    // The stored counter runs one ahead of the visits: visit 3 finds 3, shows the ad and leaves 4.
    EXPECT_EQ(m.setting(Keys::LevelSelcAd), visit + 1);
    EXPECT_EQ(m.setting(Keys::RateCount), visit);
  }
  EXPECT_EQ(shownOn, (std::vector<int>{3, 6, 9}));
}

TEST_F(LevelSelectionTest, TheRateDialogOpensHalfASecondAfterAReturnFromALevelOnly) {
  Prefs::set(m.world.settings(), Keys::LevelSelcAd, 3);  // the visit counter does not matter
  Constansts::isFromGamePlay = true;
  m.open("LevelSelection");
  // The flag is used up by opening the screen, which is why the second open below brings no
  // dialog.
  EXPECT_FALSE(Constansts::isFromGamePlay);
  // 24 frames stay short of the half second; the 12 that follow bring it to 36, past the 30 it
  // takes.
  m.run(0.4f);
  EXPECT_FALSE(m.world.findByPath("RateDialog")->activeSelf());
  m.run(0.2f);
  EXPECT_TRUE(m.world.findByPath("RateDialog")->activeSelf());

  m.open("LevelSelection");
  m.run(1);
  EXPECT_FALSE(m.world.findByPath("RateDialog")->activeSelf());
}

TEST_F(LevelSelectionTest, MakesMusicOnlyWhenItIsOnAndNoneExists) {
  // For this setting 1 means off and 0 means on.
  Prefs::set(m.world.settings(), Keys::Mfx, 1);
  m.open("LevelSelection");
  EXPECT_EQ(m.world.findAllWithTag("Music").size(), 0u);
  Prefs::set(m.world.settings(), Keys::Mfx, 0);
  m.open("LevelSelection");
  // The music object outlives the scene load, so the second open has to find it and make no other.
  m.open("LevelSelection");
  ASSERT_EQ(m.world.findAllWithTag("Music").size(), 1u);
  EXPECT_TRUE(m.world.findWithTag("Music")->survivesLoads());
  EXPECT_EQ(m.world.findWithTag("Music")->name(), "Music");
}

TEST_F(LevelSelectionTest, ALevelButtonStartsThatLevelThroughTheLoadingScreen) {
  withAds();
  m.open("LevelSelection");
  Constansts::adCount = 2;
  screen().LevelClicked(4);
  EXPECT_EQ(Constansts::levelNum, 4);
  EXPECT_EQ(Constansts::adCount, 3);
  EXPECT_EQ(m.usage().back(), "Level 4 Clicked");
  // The target is set within the call, while the change to the loading screen waits for the next
  // frame.
  EXPECT_EQ(Constansts::SceneToLoad, "Level");
  m.frames(1);
  EXPECT_EQ(m.world.currentScene(), "LoadingScene");
}

TEST_F(LevelSelectionTest, BackDecorationAndTheBackKeyLoadDirectly) {
  struct Case {
    const char* what;
    void (*press)(LevelSelectionTest&);
    const char* scene;
  } cases[] = {
      {"back", [](LevelSelectionTest& t) { t.screen().BackClicked(); }, "MainMenu"},
      {"decoration", [](LevelSelectionTest& t) { t.screen().CarDecorationClicked(); }, "Garage"},
      {"back key", [](LevelSelectionTest& t) { t.m.tap("escape"); }, "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.open("LevelSelection");
    c.press(*this);
    // One frame is enough for the direct calls. MainMenu and Garage are markers in this fixture,
    // so the frames tap() adds change nothing further.
    m.frames(1);
    EXPECT_EQ(m.world.currentScene(), c.scene);
  }
}

TEST_F(LevelSelectionTest, WithSoundEffectsOffItsButtonsAreSilent) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE(sfx);
    Prefs::set(m.world.settings(), Keys::Sfx, sfx);
    // Opening again rebuilds the click source, so a sound from the first pass cannot count in the
    // second.
    m.open("LevelSelection");
    screen().CancelClicked();
    EXPECT_EQ(m.world.find("ButtonSound")->getComponent<platform::audio::AudioSource>()->isPlaying(),
              sfx == 0);
  }
}
