// The level-complete dialog (results, stars, entry animation, buttons), its stars, and the
// level-fail dialog, in a code-built level scene that the dialogs leave through the loading
// scene or reload.
#include <gtest/gtest.h>

#include <memory>

#include "game/level/LevelCompleteScript.h"
#include "game/level/LevelFailScript.h"
#include "game/level/StarAnimationScript.h"
#include "game/level/TimeScript.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/settings/Settings.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/FixtureScenes.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::World;

namespace {

// The source does not start by itself, so a later isPlaying() proves that a script played it.
platform::audio::AudioSource& quietSource(SceneObject& o, const char* clip) {
  auto& s = o.addComponent<platform::audio::AudioSource>();
  s.playOnAwake = false;
  s.clip = {clip};
  return s;
}

// Both dialogs as the level scene holds them: "Dialog" with "Menu" (three buttons) and "Sheet".
SceneObject& makeDialog(World& w, const char* name) {
  SceneObject& root = w.createObject(name);
  quietSource(root, "stamp");
  SceneObject& panel = w.createObject("Dialog", &root.transform());
  // The panel waits 650 units below its resting place; the entry slides it up to y = 0.
  panel.transform().setLocalPosition({0, -650, 0});
  SceneObject& menu = w.createObject("Menu", &panel.transform());
  for (const char* b : {"Next", "Restart", "Home"}) {
    SceneObject& button = w.createObject(b, &menu.transform());
    // The buttons wait at the right. The entry changes only x, to -238 in the complete dialog and
    // -235 in the fail dialog, so y = 10 must survive it.
    button.transform().setLocalPosition({400, 10, 0});
    quietSource(button, "swoosh");
  }
  w.createObject("Sheet", &panel.transform());
  return root;
}

// Builds a fresh scene on every load of "Level", so a restart gets new objects. Both dialogs are
// wired completely and then switched off; a test opens one by activating it.
void buildLevel(World& w) {
  SceneObject& time = w.createObject("Time");
  time.addComponent<TimeScript>();
  quietSource(w.createObject("ButtonSound"), "click");

  SceneObject& complete = makeDialog(w, "LevelCompleteDialog");
  SceneObject& stars = w.createObject("Stars", &complete.transform());
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = w.createObject("Star" + std::to_string(i), &stars.transform());
    star.transform().setLocalScale(platform::Vec3::zero());
    auto& anim = star.addComponent<StarAnimationScript>();
    anim.speed = 360;
    // The stars start 0, 0.3 and 0.6 s after they are shown, one after the other.
    anim.delay = 0.3f * static_cast<float>(i);
    quietSource(star, "chime");
  }
  stars.setActive(false);
  SceneObject& coins = w.createObject("Coins", &complete.transform());
  // This is the resting scale of the coins: the pulse swells from it to 0.43 and has to come back
  // to it.
  coins.transform().setLocalScale({0.32f, 0.32f, 0.32f});
  quietSource(coins, "coins");
  SceneObject& rate = w.createObject("RateDialog");
  rate.setActive(false);
  auto& script = complete.addComponent<LevelCompleteScript>();
  script.timer = time.getComponent<TimeScript>();
  script.stars = &stars;
  script.levelCoinsText = &coins.addComponent<platform::ui::Text>();
  script.rateDialog = &rate;
  complete.setActive(false);

  SceneObject& fail = makeDialog(w, "LevelFailDialog");
  SceneObject& picture = w.createObject("Picture", &fail.transform());
  picture.setActive(false);
  SceneObject& stamp = w.createObject("Failed", &fail.transform());
  // The mark starts at three times its size and shrinks to 1 as it is stamped.
  stamp.transform().setLocalScale({3, 3, 3});
  stamp.setActive(false);
  auto& failScript = fail.addComponent<LevelFailScript>();
  failScript.screenShot = &picture.addComponent<platform::ui::RawImage>();
  failScript.failed = &stamp;
  fail.setActive(false);
}

// The level scene in a world with or without an ads manager, loaded and past its first frame.
struct EndRig {
  std::unique_ptr<ads_test::AdsRig> ads;
  World own;
  ads_test::TraceRecorder ownTrace;
  // Points to the ads rig's world or to `own`, and owns neither; it is set once the constructor
  // has run. Tests go through it so that they read the same with and without ads.
  World* world = nullptr;
  testing_support::FixtureScenes scenes;

  explicit EndRig(bool withAds = true) {
    if (withAds) {
      ads = std::make_unique<ads_test::AdsRig>();
      ads->settle();
      world = &ads->world;
    } else {
      world = &own;
      own.setTraceSink(&ownTrace);
    }
    auto marker = [](const char* name) { return [name](World& w) { w.createObject(name); }; };
    scenes.add("Level", &buildLevel)
        .add("LoadingScene", marker("Loading"))
        .add("MainMenu", marker("Menu"))
        .add("LevelSelection", marker("Levels"));
    world->setSceneLoader(&scenes);
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(world->loadSceneNow("Level"));
    world->frame(level_test::kFrame);
  }
  ads_test::TraceRecorder& trace() { return ads ? ads->trace : ownTrace; }
  platform::settings::Settings& prefs() { return world->settings(); }
  // The path must exist, as the result is dereferenced unchecked; switched-off objects are found
  // too. Look objects up again after a scene change, since the old ones go with their scene.
  SceneObject& at(const char* path) { return *world->findByPath(path); }
  LevelCompleteScript& complete() { return *at("LevelCompleteDialog").getComponent<LevelCompleteScript>(); }
  LevelFailScript& fail() { return *at("LevelFailDialog").getComponent<LevelFailScript>(); }
  /// Finishes with the clock at `seconds` and opens the level-complete dialog.
  void finish(float seconds) {
    // The clock and the flag are set before the dialog is activated, because the one frame that
    // follows already works out and stores the results.
    at("Time").getComponent<TimeScript>()->gameTime = seconds;
    Constansts::isLevelComplete = true;
    at("LevelCompleteDialog").setActive(true);
    world->frame(level_test::kFrame);
  }
  std::vector<bool> starsShown() {
    std::vector<bool> out;
    for (platform::Transform* s : at("LevelCompleteDialog/Stars").transform().children())
      out.push_back(s->object().activeSelf());
    return out;
  }
};

using LevelComplete = level_test::LevelTest;
using LevelFail = level_test::LevelTest;

}  // namespace

// On level 2 the rating drops at 36 s and again at 72 s, and the limit itself belongs to the lower
// rating: 35.9 s gives three stars, 36.0 s two, 71.9 s still two, 72.0 s one. A rig is built per
// case because the results are stored when its dialog opens.
TEST_F(LevelComplete, StarsFromTheClockRoundedDownAgainstTheReferenceTime) {
  struct Case {
    float seconds;
    int rating;
  } cases[] = {{35.9f, 3}, {36.0f, 2}, {36.5f, 2}, {71.9f, 2}, {72.0f, 1}, {300, 1}, {0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s on level 2");
    Constansts::resetForTests();
    Constansts::levelNum = 2;
    EndRig rig;
    rig.finish(c.seconds);
    EXPECT_EQ(rig.complete().rating(), c.rating);
    // The first star is expected whatever the time, as even 300 s rates 1.
    std::vector<bool> want = {true, c.rating >= 2, c.rating >= 3};
    EXPECT_EQ(rig.starsShown(), want);
    EXPECT_EQ(Prefs::levelStars(rig.prefs(), 2), c.rating);
  }
}

// A stored value of -1 leaves the key unset, which counts as no coins: level 1 then shows 500.
// With 1200 stored, level 2 shows 1,700. The last case reaches a million so that the text needs a
// second separator.
TEST_F(LevelComplete, CoinsAddUpAndShowWithGroupSeparators) {
  struct Case {
    int level, stored;
    const char* shown;
  } cases[] = {{2, 1200, "1,700"}, {1, -1, "500"}, {3, 999600, "1,000,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", stored " << c.stored);
    Constansts::resetForTests();
    Constansts::levelNum = c.level;
    EndRig rig;
    if (c.stored >= 0) Prefs::set(rig.prefs(), Keys::Coins, c.stored);
    rig.finish(10);
    EXPECT_EQ(rig.at("LevelCompleteDialog/Coins").getComponent<platform::ui::Text>()->text, c.shown);
    // The script's levelCoins is the new total and not just what this level paid: with 1200 stored
    // it must equal the 1700 now in the settings.
    EXPECT_EQ(Prefs::get(rig.prefs(), Keys::Coins), rig.complete().levelCoins);
  }
}

// 80 s is past the 72 s limit of level 2, so this run rates 1. The stored 3 must stay, while the
// coins go from 500 to 1000.
TEST_F(LevelComplete, AWorseReplayKeepsTheBestRatingButStillPays) {
  Constansts::levelNum = 2;
  EndRig rig;
  Prefs::set(rig.prefs(), Keys::levelStars(2), 3);
  Prefs::set(rig.prefs(), Keys::Coins, 500);
  rig.finish(80);
  EXPECT_EQ(rig.complete().rating(), 1);
  EXPECT_EQ(Prefs::levelStars(rig.prefs(), 2), 3);
  EXPECT_EQ(Prefs::get(rig.prefs(), Keys::Coins), 1000);
}

// The result is the larger of the stored value and the level after this one, with that level held
// to 10. Level 2 with 5 stored keeps 5, level 3 with 2 stored jumps to 4, and level 10 with 9
// stored gives 10, not 11. A stored -1 leaves the key unset.
TEST_F(LevelComplete, TheNextLevelUnlocksUnlessItAlreadyIs) {
  struct Case {
    int level, stored, unlocked;
  } cases[] = {{2, -1, 3},
               {2, 3, 3},
               {2, 5, 5},
               {1, -1, 2},
               {3, 2, 4},
               // Level selection ends at level 10: the last level unlocks nothing beyond it.
               {9, 9, 10},
               {9, 10, 10},
               {10, 10, 10},
               {10, 9, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", stored " << c.stored);
    Constansts::resetForTests();
    Constansts::levelNum = c.level;
    EndRig rig;
    if (c.stored >= 0) Prefs::set(rig.prefs(), Keys::UnlockedLevels, c.stored);
    rig.finish(10);
    EXPECT_EQ(Prefs::unlockedLevels(rig.prefs()), c.unlocked);
  }
}

TEST_F(LevelComplete, EvenLevelsOpenTheRateDialogFourSecondsLaterOddOnesNever) {
  for (int level : {2, 3}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    Constansts::resetForTests();
    Constansts::levelNum = level;
    EndRig rig;
    rig.finish(10);
    // timeUntil gives -1 when the condition has not come true within the limit, here 10 s; that is
    // the answer expected for the odd level.
    float opened = timeUntil(
        *rig.world, [&] { return rig.at("RateDialog").activeSelf(); }, 10);
    if (level % 2 == 0) {
      EXPECT_NEAR(opened, 4, 2 * level_test::kFrame);
    } else {
      EXPECT_EQ(opened, -1);
    }
  }
}

TEST_F(LevelComplete, TheInterstitialIsRequestedOnlyWithAnAdsManager) {
  {
    // The block destroys the rig with ads before the bare one is built, so the two never exist
    // side by side.
    Constansts::levelNum = 3;
    EndRig rig;
    // Counted before the dialog opens and compared as a difference, so an interstitial shown while
    // the rig settled does not matter.
    int shown = rig.ads->sim().count("AdMob.interstitial.show");
    rig.finish(10);
    EXPECT_EQ(rig.ads->sim().count("AdMob.interstitial.show"), shown + 1);
    EXPECT_EQ(Prefs::get(rig.prefs(), Keys::FirstTimeGamePlayAd), 1);
    EXPECT_EQ(Constansts::gamePlayAdCount, 2);
  }
  Constansts::resetForTests();
  // The capture has to exist before the dialog opens, or the warning would be logged unseen.
  platform::LogCapture log;
  EndRig bare(false);
  bare.finish(10);
  EXPECT_FALSE(bare.prefs().hasKey(Keys::FirstTimeGamePlayAd));
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no ads manager; no interstitial"));
  // The count moves on even though nothing could be requested; it ends at 2 with and without a
  // manager.
  EXPECT_EQ(Constansts::gamePlayAdCount, 2);
}

// The single frame in finish() both stores the results and changes the scene, so the dialog is
// already gone here and only the settings and the static state can be checked. Storing has to come
// before leaving, or the coins, stars and unlocked level would be lost.
TEST_F(LevelComplete, LevelFourGoesStraightOnToTheGarageWithItsResultsStored) {
  Constansts::levelNum = 4;
  EndRig rig;
  rig.finish(20);
  EXPECT_EQ(Constansts::SceneToLoad, "Garage");
  EXPECT_FALSE(Constansts::isLevelComplete);
  EXPECT_EQ(rig.world->currentScene(), "LoadingScene");
  EXPECT_EQ(Prefs::get(rig.prefs(), Keys::Coins), 500);
  EXPECT_EQ(Prefs::levelStars(rig.prefs(), 4), 3);
  EXPECT_EQ(Prefs::unlockedLevels(rig.prefs()), 5);
}

// Next raises the level number before it logs, hence "Playing Level 3" from level 2. Restart loads
// "Level" directly and leaves SceneToLoad empty; the other three name their target there and go
// through the loading scene. An empty event means that the log is not checked, not that it must be
// empty.
TEST_F(LevelComplete, ButtonsClearTheFlagsLogAndLeave) {
  struct Case {
    void (LevelCompleteScript::*click)();
    const char* scene;  // loaded next
    const char* sceneToLoad;
    int levelAfter;
    const char* event;  // usage event, or empty
  } cases[] = {
      {&LevelCompleteScript::NextLevelClicked, "LoadingScene", "Level", 3, "Playing Level 3"},
      {&LevelCompleteScript::RestartClicked, "Level", "", 2, "Level 2 Restart"},
      {&LevelCompleteScript::MainMenuClicked, "LoadingScene", "MainMenu", 2, ""},
      {&LevelCompleteScript::LevelsClicked, "LoadingScene", "LevelSelection", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" / ") + c.sceneToLoad);
    Constansts::resetForTests();
    Constansts::levelNum = 2;
    EndRig rig;
    rig.finish(10);
    // finish() sets only the complete flag; the fail flag is raised by hand so that clearing it
    // can be seen too.
    Constansts::isLevelFail = true;
    size_t loads = rig.scenes.loads.size();
    (rig.complete().*c.click)();
    // This must be checked before the next frame: the click only asks for the scene, and the frame
    // then replaces it together with the button's sound.
    EXPECT_TRUE(rig.at("ButtonSound").getComponent<platform::audio::AudioSource>()->isPlaying());
    EXPECT_FALSE(Constansts::isLevelComplete);
    EXPECT_FALSE(Constansts::isLevelFail);
    EXPECT_EQ(Constansts::levelNum, c.levelAfter);
    EXPECT_EQ(Constansts::SceneToLoad, c.sceneToLoad);
    auto events = level_test::usage(rig.trace());
    if (*c.event) {
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back(), c.event);
    }
    rig.world->frame(level_test::kFrame);
    ASSERT_EQ(rig.scenes.loads.size(), loads + 1);
    EXPECT_EQ(rig.scenes.loads.back(), c.scene);
  }
}

// Times count from ShowMenu, with its wait of 0.5 s: stars at 0.6 s, the panel checked at 0.8 s,
// the buttons at 1.05 s and 1.45 s, the sheet gone at 1.5 s, the coins at their largest near 2.7 s
// and back at rest by 3.05 s. Each check starts where the one before stopped, so changing one
// run() shifts all later ones.
TEST_F(LevelComplete, TheEntryAnimationSlidesTheButtonsShowsTheStarsAndPulsesTheCoins) {
  Constansts::levelNum = 3;
  EndRig rig;
  rig.finish(10);
  // Opening the dialog alone leaves the panel waiting below; in this scene the test itself starts
  // the entry.
  EXPECT_NEAR(rig.at("LevelCompleteDialog/Dialog").transform().localPosition().y, -650, 1);
  rig.complete().ShowMenu(0.5f);
  auto x = [&](const char* button) {
    return rig.at("LevelCompleteDialog/Dialog/Menu").transform().find(button)->localPosition().x;
  };
  // The stars 0.1 s after the wait; the dialog has slid in meanwhile.
  float stars = timeUntil(*rig.world, [&] { return rig.at("LevelCompleteDialog/Stars").activeSelf(); });
  EXPECT_NEAR(stars, 0.6f, 2 * level_test::kFrame);
  run(*rig.world, 0.2f);
  EXPECT_FLOAT_EQ(rig.at("LevelCompleteDialog/Dialog").transform().localPosition().y, 0);
  // Button i starts 0.2·i s after the wait and takes 0.5 s: the first is in at 1.0 s, the last at 1.4 s.
  run(*rig.world, 0.25f);
  // At about 1.05 s the first button has arrived, while the last, which started at 0.9 s, is still
  // on its way.
  EXPECT_FLOAT_EQ(x("Next"), -238);
  EXPECT_NE(x("Home"), -238);
  run(*rig.world, 0.4f);
  EXPECT_FLOAT_EQ(x("Home"), -238);
  EXPECT_FLOAT_EQ(rig.at("LevelCompleteDialog/Dialog/Menu/Home").transform().localPosition().y, 10);
  float sheetGone =
      timeUntil(*rig.world, [&] { return !rig.at("LevelCompleteDialog/Dialog/Sheet").activeSelf(); });
  // The sum is the whole time since ShowMenu: 0.6 + 0.2 + 0.25 + 0.4 is 1.45 s, so the sheet
  // should go about 0.05 s later.
  EXPECT_NEAR(stars + 0.2f + 0.25f + 0.4f + sheetGone, 1.5f, 2 * level_test::kFrame);
  run(*rig.world, 0.9f + 0.3f);
  EXPECT_NEAR(rig.at("LevelCompleteDialog/Coins").transform().localScale().x, 0.43f, 0.01f);
  EXPECT_TRUE(rig.at("LevelCompleteDialog/Coins").getComponent<platform::audio::AudioSource>()->isPlaying());
  run(*rig.world, 0.35f);
  EXPECT_NEAR(rig.at("LevelCompleteDialog/Coins").transform().localScale().x, 0.32f, 0.01f);
}

TEST_F(LevelComplete, DismissingTheAnimationPutsButtonsAndStarsAtTheirEnd) {
  Constansts::levelNum = 3;
  EndRig rig;
  rig.finish(10);
  rig.complete().ShowMenu(0);
  // Without a wait, 0.2 s catches the entry half done: the first button is moving, the last would
  // start only at 0.4 s, and the stars have just appeared.
  run(*rig.world, 0.2f);
  rig.complete().DisMissAnimation();
  for (const char* b : {"Next", "Restart", "Home"}) {
    SceneObject& button = rig.at("LevelCompleteDialog/Dialog/Menu").transform().find(b)->object();
    EXPECT_FLOAT_EQ(button.transform().localPosition().x, -238) << b;
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, 10) << b;
  }
  // The third star's own delay is 0.6 s, far longer than this run, so a scale of 1 on all three
  // shows that the dismissal cut their animations short. The buttons were checked before any
  // frame, so they must jump at once.
  run(*rig.world, 0.1f);
  for (platform::Transform* star : rig.at("LevelCompleteDialog/Stars").transform().children())
    EXPECT_FLOAT_EQ(star->localScale().x, 1);
}

// With a delay of 0.3 s the star is still idle at 0.25 s, spinning at 0.5 s and done at 0.8 s.
TEST(StarAnimation, GrowsSpinsHalfASecondThenStandsAndChimes) {
  World world;
  SceneObject& star = world.createObject("Star");
  star.transform().setLocalScale(platform::Vec3::zero());
  auto& anim = star.addComponent<StarAnimationScript>();
  anim.speed = 360;
  anim.delay = 0.3f;
  auto& chime = quietSource(star, "chime");
  run(world, 0.25f);
  EXPECT_FALSE(anim.canAnimate);
  run(world, 0.25f);
  EXPECT_TRUE(anim.canAnimate);
  EXPECT_GT(platform::angleBetween(star.transform().localRotation(), platform::Quat::identity()), 10);
  float stood = timeUntil(world, [&] { return !anim.canAnimate; });
  EXPECT_NEAR(0.5f + stood, 0.3f + 0.5f, 4 * level_test::kFrame);
  // Compared exactly: the star has to be set upright at the end, not merely stop near it.
  EXPECT_EQ(star.transform().localRotation(), platform::Quat::identity());
  run(world, 2 * level_test::kFrame);
  EXPECT_TRUE(chime.isPlaying());
  // The growth is given this extra time and may end later than the spin.
  run(world, 1.2f);
  EXPECT_NEAR(star.transform().localScale().x, 1, 1e-4);
}

// Unlike the complete dialog in this scene, the fail dialog slides in as soon as it is opened,
// without a call to ShowMenu.
TEST_F(LevelFail, StartSlidesInRequestsAnInterstitialAndLogsTheFailure) {
  Constansts::levelNum = 3;
  EndRig rig;
  int shown = rig.ads->sim().count("AdMob.interstitial.show");
  rig.at("LevelFailDialog").setActive(true);
  rig.world->frame(level_test::kFrame);
  EXPECT_EQ(rig.ads->sim().count("AdMob.interstitial.show"), shown + 1);
  EXPECT_EQ(Constansts::gamePlayAdCount, 2);
  EXPECT_EQ(level_test::usage(rig.trace()).back(), "Level 3 Failed");
  run(*rig.world, 0.8f);
  EXPECT_FLOAT_EQ(rig.at("LevelFailDialog/Dialog").transform().localPosition().y, 0);
}

TEST_F(LevelFail, RestartClearsTheFailFlagAndReloadsTheLevel) {
  Constansts::levelNum = 3;
  EndRig rig;
  Constansts::isLevelFail = true;
  rig.at("LevelFailDialog").setActive(true);
  rig.world->frame(level_test::kFrame);
  rig.fail().RestartClicked();
  EXPECT_FALSE(Constansts::isLevelFail);
  EXPECT_EQ(level_test::usage(rig.trace()).back(), "3 Retry");
  rig.world->frame(level_test::kFrame);
  // The first load is the rig's own; the second follows directly, with no loading scene between
  // them.
  EXPECT_EQ(rig.scenes.loads, (std::vector<std::string>{"Level", "Level"}));
  EXPECT_FALSE(rig.at("LevelFailDialog").activeSelf());  // a fresh level
}

TEST_F(LevelFail, MenuButtonsLeaveThroughTheLoadingScene) {
  for (bool levels : {false, true}) {
    // Each pass needs its own rig, because the button leaves the level scene and the dialog with
    // it.
    EndRig rig;
    Constansts::isLevelFail = true;
    rig.at("LevelFailDialog").setActive(true);
    rig.world->frame(level_test::kFrame);
    levels ? rig.fail().LevelsClicked() : rig.fail().MainMenuClicked();
    EXPECT_FALSE(Constansts::isLevelFail);
    EXPECT_EQ(Constansts::SceneToLoad, levels ? "LevelSelection" : "MainMenu");
    rig.world->frame(level_test::kFrame);
    EXPECT_EQ(rig.world->currentScene(), "LoadingScene");
  }
}

// The setting is stored inverted: Sfx 0 means sound on and 1 means off, so the stamp is heard only
// in the first pass.
TEST_F(LevelFail, TheEntryRevealsThePictureThenStampsTheMarkWithSoundOnlyWhenOn) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << "Sfx " << sfx);
    EndRig rig;
    Prefs::set(rig.prefs(), Keys::Sfx, sfx);
    rig.at("LevelFailDialog").setActive(true);
    rig.world->frame(level_test::kFrame);
    rig.fail().ShowMenu(0.5f);
    // Three buttons: the last starts 0.4 s in, so the picture shows 0.4 + 0.5 - 0.25 s after the wait.
    float picture = timeUntil(*rig.world, [&] { return rig.at("LevelFailDialog/Picture").activeSelf(); });
    // The wait of 0.5 s plus 0.65 s puts the picture at 1.15 s. The first button, moving from 0.5
    // s to 1.0 s, is therefore already in place when it is checked next.
    EXPECT_NEAR(picture, 0.5f + 0.65f, 2 * level_test::kFrame);
    EXPECT_FLOAT_EQ(rig.at("LevelFailDialog/Dialog/Menu/Next").transform().localPosition().x, -235);
    float sheet = timeUntil(*rig.world, [&] { return !rig.at("LevelFailDialog/Dialog/Sheet").activeSelf(); });
    // Both this time and the stamp's count from the event before: the sheet goes at about 2.05 s
    // and the mark appears at about 2.55 s.
    EXPECT_NEAR(sheet, 0.9f, 2 * level_test::kFrame);
    float stamp = timeUntil(*rig.world, [&] { return rig.at("LevelFailDialog/Failed").activeSelf(); });
    EXPECT_NEAR(stamp, 0.5f, 2 * level_test::kFrame);
    // The mark needs a moment to land: within 0.3 s it shrinks from 3 to 1 and reaches its place.
    run(*rig.world, 0.3f);
    platform::Transform& mark = rig.at("LevelFailDialog/Failed").transform();
    EXPECT_NEAR(mark.localScale().x, 1, 1e-4);
    EXPECT_NEAR(mark.localPosition().x, 155, 1e-3);
    EXPECT_NEAR(mark.localPosition().y, -29, 1e-3);
    // The stamp's sound sits on the dialog's root, not on the mark.
    EXPECT_EQ(rig.at("LevelFailDialog").getComponent<platform::audio::AudioSource>()->isPlaying(), sfx == 0);
  }
}
