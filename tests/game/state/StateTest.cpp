/*
 * Pins the values the game starts from: the static state of a fresh process, the defaults of an
 * empty settings store, and the per-level tables. Constansts and Constants are static and outlive
 * a test, so a test that depends on them resets them first. LevelsData is tried as a plain object
 * for its lookups and as a component for what it does on waking.
 */
#include <gtest/gtest.h>

#include "game/state/Constansts.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "game/state/LevelsData.h"
#include "platform/core/World.h"
#include "platform/settings/MemorySettings.h"

using namespace game::state;

TEST(GameState, FreshProcessValues) {
  Constansts::resetForTests();
  Constants::resetForTests();
  EXPECT_EQ(Constansts::levelNum, 5);  // a level scene opened on its own plays level 5
  EXPECT_TRUE(Constansts::levelObj.empty());
  EXPECT_FALSE(Constansts::isLevelComplete);
  EXPECT_FALSE(Constansts::isLevelFail);
  EXPECT_TRUE(Constansts::SceneToLoad.empty());
  EXPECT_FALSE(Constansts::isFromGamePlay);
  EXPECT_EQ(Constansts::adCount, 0);
  EXPECT_EQ(Constansts::gamePlayAdCount, 1);
  EXPECT_FALSE(Constansts::isNeutral);
  EXPECT_FALSE(Constants::isGameOver);
  EXPECT_FALSE(Constants::isSlowMotion);
}

TEST(StoredSettings, LevelKeysAreUnpaddedAndDistinct) {
  EXPECT_EQ(Keys::levelStars(1), "Level1Stars");
  EXPECT_EQ(Keys::levelStars(10), "Level10Stars");
  platform::settings::MemorySettings s;
  // Stars stored for level 1 must not show up for level 10, whose key also begins with Level1; a
  // count never stored reads 0.
  Prefs::set(s, Keys::levelStars(1), 3);
  EXPECT_EQ(Prefs::levelStars(s, 1), 3);
  EXPECT_EQ(Prefs::levelStars(s, 10), 0);
}

TEST(StoredSettings, CleanDeviceDefaults) {
  platform::settings::MemorySettings s;
  EXPECT_EQ(Prefs::unlockedLevels(s), 1);
  EXPECT_TRUE(Prefs::sfxOn(s));
  EXPECT_TRUE(Prefs::musicOn(s));
  // The last argument is the fallback for a key with nothing stored; left out, as for SelectedCar,
  // the result is 0.
  EXPECT_EQ(Prefs::get(s, Keys::Controls, 1), 1);
  EXPECT_EQ(Prefs::get(s, Keys::SelectedCar), 0);
  EXPECT_EQ(Prefs::get(s, Keys::Balloons, 1), 1);
  // Settings are stored under these exact strings, odd spellings included, so changing one would
  // lose the values saved under it.
  EXPECT_EQ(Keys::UnlockedLevels, "Unlocked Levels");
  EXPECT_EQ(Keys::AdCount, "Ad Count");
  EXPECT_EQ(Keys::LevelSelcAd, "LevelSelc Ad");
  EXPECT_EQ(Keys::PauseAd, "Pause Ad");
  EXPECT_EQ(Keys::ImgNum, "Img Num");
}

TEST(LevelsData, Tables) {
  LevelsData d;
  struct Row {
    int level;
    float time;
    int coins;
    const char* objective;
  } rows[] = {
      {1, 15, 500, "Take the Limo to Car Wash for service"},
      {3, 48, 400, "Take Limo for Gas refill"},
      {4, 45, 500, "Take the Limo for Decoration"},  // shorter than level 3: not sorted by time
      {5, 120, 600, "Pick up the Bride"},
      {6, 120, 700, "Pick Bridal Dress from Boutique"},
      {8, 182, 900, "Pick the Groom"},
      {9, 197, 900, "Pick Couple from Marriage Hall"},
      {10, 200, 1000, "Drive the Couple to the Reception"},
  };
  for (const Row& r : rows) {
    // Rows number levels from 1, the lookups from 0: level 3 is read at index 2 and gives 48 s.
    EXPECT_FLOAT_EQ(d.GetLevelBestTime(r.level - 1), r.time) << r.level;
    EXPECT_EQ(d.GetLevelCoins(r.level - 1), r.coins) << r.level;
    EXPECT_EQ(d.GetLevelObjective(r.level - 1), r.objective) << r.level;
  }
  // Level 10 sits at index 9, so 10 and -1 both lie outside the tables and give an empty text or
  // zero.
  EXPECT_EQ(d.GetLevelObjective(10), "");
  EXPECT_FLOAT_EQ(d.GetLevelBestTime(-1), 0);
}

TEST(LevelsData, WakingActivatesTheCurrentLevelsScenery) {
  Constansts::resetForTests();
  Constansts::levelNum = 2;
  platform::World w;
  platform::SceneObject* levels;
  {
    platform::World::BuildScope build(w);
    levels = &w.createObject("Levels");
    for (int i = 1; i <= 3; ++i)
      w.createObject("Level" + std::to_string(i), &levels->transform()).setActive(false);
    levels->addComponent<LevelsData>();
  }
  EXPECT_FALSE(levels->transform().child(0).object().activeSelf());
  // levelNum counts from 1, so level 2 is the child at index 1.
  EXPECT_TRUE(levels->transform().child(1).object().activeInHierarchy());
  EXPECT_FALSE(levels->transform().child(2).object().activeSelf());
  Constansts::resetForTests();
}
