/*
 * Builds the main menu in code, presses its buttons through the script's handlers and checks what
 * comes of it: dialogs, sliding panels, sounds, stored settings, opened links, usage events and
 * scene changes. The ads manager and the music object outlive the menu scene, so several tests
 * open it more than once to see what is kept and what is made again. Timed effects are reached by
 * running frames, with limits set on both sides of the moment where it matters.
 */
#include "game/menus/MainMenuScript.h"
#include "game/menus/MenuFixture.h"
#include "game/presentation/AnimationScript.h"
#include "platform/ui/Image.h"

using game::menus::MainMenuScript;
using platform::SceneObject;
using platform::World;
using namespace menus_test;

namespace {

// The main menu as its scene lays it out: the panel below the screen, two sound toggles on
// panels that slide, the two dialogs hidden, a click sound.
void buildMainMenu(World& w) {
  auto& click = w.createObject("ButtonSound").addComponent<platform::audio::AudioSource>();
  click.clip = {"Click"};
  click.playOnAwake = false;
  SceneObject& panel = w.createObject("Panel");
  panel.transform().setLocalPosition({0, -800, 0});
  // Makes a hidden panel at its out position, 300 below its in position, with a toggle image on
  // it. SfxPanel slides between -200 and 100, MfxPanel between -300 and 0.
  auto togglePanel = [&](const char* name, float y) -> platform::ui::Image& {
    SceneObject& p = w.createObject(name);
    p.setActive(false);
    auto& slide = p.addComponent<game::presentation::AnimationScript>();
    slide.InPosY = y;
    slide.OutPosY = y - 300;
    slide.time = 0.3f;
    p.transform().setLocalPosition({0, y - 300, 0});
    auto& image = w.createObject("Toggle", &p.transform()).addComponent<platform::ui::Image>();
    // Differs from the four sprites given to the menu, so look() shows whether the script has set
    // the image.
    image.sprite = {"On"};
    return image;
  };
  auto& menu = panel.addComponent<MainMenuScript>();
  menu.sfxBtn = &togglePanel("SfxPanel", 100);
  menu.mfxBtn = &togglePanel("MfxPanel", 0);
  menu.sfxEnabled = {"SfxOn"};
  menu.sfxDisabled = {"SfxOff"};
  menu.mfxEnabled = {"MfxOn"};
  menu.mfxDisabled = {"MfxOff"};
  for (const char* d : {"RateDialog", "ExitDialog"}) w.createObject(d).setActive(false);
  // The dialogs are already hidden here; lookup by path finds inactive objects too, and dialog()
  // relies on the same.
  menu.rateDialog = w.findByPath("RateDialog");
  menu.exitDialog = w.findByPath("ExitDialog");
  menu.buttonSound = &click;
}

struct MainMenuTest : MenuTest {
  MenuWorld m;
  void SetUp() override {
    MenuTest::SetUp();
    // Registered before the markers, which would otherwise claim the name with an empty scene.
    m.scenes.add("MainMenu", buildMainMenu);
    m.addMarkers();
  }
  // Fetched anew at each call, because every open of the scene builds another script.
  MainMenuScript& menu() { return *m.world.findByPath("Panel")->getComponent<MainMenuScript>(); }
  platform::audio::AudioSource& click() {
    return *m.world.find("ButtonSound")->getComponent<platform::audio::AudioSource>();
  }
  SceneObject* dialog(const char* name) { return m.world.findByPath(name); }
  std::string look(const char* panel) {
    return m.world.findByPath(std::string(panel) + "/Toggle")
        ->getComponent<platform::ui::Image>()
        ->sprite.name;
  }
  int musicObjects() { return static_cast<int>(m.world.findAllByName("Music", true).size()); }
};

}  // namespace

TEST_F(MainMenuTest, PanelSlidesInAfterASecondAndTheStartIsRecorded) {
  // The capture has to exist before the scene opens, as the expected line is logged while the menu
  // starts.
  platform::LogCapture log;
  m.open("MainMenu");
  EXPECT_FLOAT_EQ(m.world.findByPath("Panel")->transform().localPosition().y, -800);
  // Covers the one second wait and the slide after it; the frame run by open() left the panel at
  // -800.
  m.run(1.6f);
  EXPECT_NEAR(m.world.findByPath("Panel")->transform().localPosition().y, 0, 1e-3);
  EXPECT_EQ(m.setting(Keys::FirstTime), 1);
  EXPECT_TRUE(m.usageSeen("MainMenu"));
  EXPECT_TRUE(log.contains("False    0"));
}

TEST_F(MainMenuTest, OneAdsManagerAndOneMusicObjectHoweverOftenTheMenuOpens) {
  for (int visit = 0; visit < 3; ++visit) {
    m.open("MainMenu");
    // Leaving for another scene in between shows that both objects survive a load, and that the
    // next menu finds them instead of adding more.
    m.open("Garage");
  }
  EXPECT_EQ(m.world.findAllByName("AdsManager", true).size(), 1u);
  EXPECT_EQ(musicObjects(), 1);
  SceneObject* music = m.world.findWithTag("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->getComponent<platform::audio::AudioSource>()->isPlaying());
}

TEST_F(MainMenuTest, AReturnFromALevelShowsTheInterstitialAtOnceAndTheRateDialogOnce) {
  m.open("MainMenu");  // the first menu makes the ads manager
  m.run(1.5f);         // the networks start and load
  Constansts::isFromGamePlay = true;
  m.open("MainMenu");
  // Checked right after open(), so the ad must come within the menu's first frame and not with the
  // dialog's delay.
  EXPECT_EQ(m.simCount("AppLovin.showInterstitial"), 1);
  // The two runs bracket the delay: still hidden after about 2.8 seconds, open by about 3.1.
  m.run(2.8f);
  EXPECT_FALSE(dialog("RateDialog")->activeSelf());
  m.run(0.3f);
  EXPECT_TRUE(dialog("RateDialog")->activeSelf());
  EXPECT_FALSE(Constansts::isFromGamePlay);

  // Again without a level in between: neither.
  m.open("MainMenu");
  // Runs past the point where the dialog would have opened, so its absence means it was not
  // scheduled.
  m.run(3.5f);
  EXPECT_EQ(m.simCount("AppLovin.showInterstitial"), 1);
  EXPECT_FALSE(dialog("RateDialog")->activeSelf());
}

TEST_F(MainMenuTest, TheFirstMenuAfterALevelMakesTheManagerAndShowsNoInterstitial) {
  Constansts::isFromGamePlay = true;
  m.open("MainMenu");
  m.run(3.2f);
  // No ads manager existed when this menu opened, so there was no loaded ad to show. The rate
  // dialog does not depend on that and still opens.
  EXPECT_EQ(m.simCount("AppLovin.showInterstitial"), 0);
  EXPECT_TRUE(dialog("RateDialog")->activeSelf());
}

TEST_F(MainMenuTest, MusicOffAtStartMakesNoneAndSwitchingOnAndOffReplaysTheSameObject) {
  // Stored as 1 for off, so the first press below stores 0 and makes the music object.
  Prefs::set(m.world.settings(), Keys::Mfx, 1);
  m.open("MainMenu");
  EXPECT_EQ(musicObjects(), 0);
  EXPECT_EQ(look("MfxPanel"), "MfxOff");

  menu().MfxClicked();
  ASSERT_EQ(musicObjects(), 1);
  SceneObject* music = m.world.findWithTag("Music");
  auto* source = music->getComponent<platform::audio::AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(m.setting(Keys::Mfx), 0);
  EXPECT_EQ(look("MfxPanel"), "MfxOn");

  menu().MfxClicked();
  // Switching off stops the source but keeps the object, so the pointers taken above stay valid
  // for the rest of the test.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(m.setting(Keys::Mfx), 1);
  EXPECT_EQ(look("MfxPanel"), "MfxOff");
  menu().MfxClicked();
  m.frames(2);
  EXPECT_EQ(musicObjects(), 1);
  // Comparing pointers proves the old object is played again; the count alone would also accept a
  // replacement.
  EXPECT_EQ(m.world.findWithTag("Music"), music);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(click().isPlaying());  // the music toggle never clicks
}

TEST_F(MainMenuTest, WithSoundEffectsOffEveryButtonIsSilentAndSwitchingOnClicksOnce) {
  Prefs::set(m.world.settings(), Keys::Sfx, 1);
  m.open("MainMenu");
  EXPECT_EQ(look("SfxPanel"), "SfxOff");
  // Safe to hold as a reference here, since the scene is not opened again in this test.
  MainMenuScript& mm = menu();
  mm.SettingsClicked();
  mm.RateUsClicked({});
  mm.MoreAppsClicked();
  mm.PPClicked();
  mm.FBLikedClicked();
  EXPECT_FALSE(click().isPlaying());

  mm.SfxClicked();
  // The press that turns effects on is heard, so the sound follows the new setting: going from 1
  // to 0 clicks, going from 0 to 1 stays silent.
  EXPECT_TRUE(click().isPlaying());
  EXPECT_EQ(m.setting(Keys::Sfx), 0);
  EXPECT_EQ(look("SfxPanel"), "SfxOn");
  // Stopped by hand, so the check after the next press cannot be met by the sound of this one.
  click().stop();
  mm.SfxClicked();
  EXPECT_FALSE(click().isPlaying());
  EXPECT_EQ(m.setting(Keys::Sfx), 1);
  EXPECT_EQ(look("SfxPanel"), "SfxOff");

  // Written behind the menu's back, without the toggle or a new open: the button must follow the
  // setting as it is when pressed.
  Prefs::set(m.world.settings(), Keys::Sfx, 0);
  mm.PPClicked();
  EXPECT_TRUE(click().isPlaying());
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirPagesWithTheirUsageEvents) {
  m.open("MainMenu");
  struct Case {
    // Lambdas without captures convert to plain function pointers, which keeps the table simple;
    // each one adapts a handler's own argument list.
    void (*press)(MainMenuScript&);
    const char* link;
    const char* event;
  } cases[] = {
      {[](MainMenuScript& s) { s.RateUsClicked({}); }, "market://details?id=com.limo.weddingdrive",
       "RateUsMMClicked"},
      {[](MainMenuScript& s) { s.MoreAppsClicked(); },
       "https://play.google.com/store/search?q=pub:Limo%20Wedding%20Games", "MoreApps Clicked"},
      {[](MainMenuScript& s) { s.PPClicked(); }, "https://limo-wedding-games.example.com/privacy",
       "PP Clicked"},
      {[](MainMenuScript& s) { s.FBLikedClicked(); }, "https://www.facebook.com/100000000000001",
       "FBLikeClicked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    c.press(menu());
    // Stops the test on an empty list, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(m.links->opened().empty());
    EXPECT_EQ(m.links->opened().back(), c.link);
    // The newest event must be this button's, so a handler may not record another one after it.
    EXPECT_EQ(m.usage().back(), c.event);
  }
}

TEST_F(MainMenuTest, PlayGoesThroughTheLoadingScreenGarageAndModesGoDirectlyNextFrame) {
  m.open("MainMenu");
  menu().PlayClicked({});
  EXPECT_EQ(Constansts::SceneToLoad, "Garage");
  EXPECT_EQ(m.usage().back(), "PlayClicked");
  m.frames(1);
  EXPECT_EQ(m.world.currentScene(), "LoadingScene");

  struct Case {
    void (*press)(MainMenuScript&);
    const char* scene;
  } cases[] = {{[](MainMenuScript& s) { s.GarageClicked({}); }, "Garage"},
               {[](MainMenuScript& s) { s.ModesClicked({}); }, "ModeSelection"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    m.open("MainMenu");
    // The direct buttons must leave this name alone, so it is emptied first and checked to be
    // still empty after the load.
    Constansts::SceneToLoad.clear();
    c.press(menu());
    EXPECT_EQ(m.world.currentScene(), "MainMenu");  // not within the call
    m.frames(1);
    EXPECT_EQ(m.world.currentScene(), c.scene);
    EXPECT_TRUE(Constansts::SceneToLoad.empty());
  }
  EXPECT_TRUE(m.usageSeen("GarageClicked"));
}

TEST_F(MainMenuTest, TheBackKeyOpensOneExitDialogThatStaysOpen) {
  m.open("MainMenu");
  EXPECT_FALSE(dialog("ExitDialog")->activeSelf());
  m.tap("escape");
  // A second press must neither close the dialog nor make another one.
  m.tap("escape");
  EXPECT_TRUE(dialog("ExitDialog")->activeSelf());
  EXPECT_EQ(m.world.findAllByName("ExitDialog", true).size(), 1u);
}

TEST_F(MainMenuTest, SettingsOpensBothTogglePanelsAndSlidesThemAwayOnTheNextPress) {
  m.open("MainMenu");
  menu().SettingsClicked();
  EXPECT_TRUE(dialog("SfxPanel")->activeSelf());
  EXPECT_TRUE(dialog("MfxPanel")->activeSelf());
  // The slide takes 0.3 seconds, so half a second is enough for the panel to arrive at its in
  // position.
  m.run(0.5f);
  EXPECT_NEAR(dialog("SfxPanel")->transform().localPosition().y, 100, 1e-3);
  menu().SettingsClicked();
  m.run(0.5f);
  // The panel is switched off once it has slid out, which is why frames are run before this check.
  EXPECT_FALSE(dialog("SfxPanel")->activeSelf());
  EXPECT_FALSE(dialog("MfxPanel")->activeSelf());
  EXPECT_EQ(m.usage().back(), "SettingsClicked");
}
