// The end of the wedding day, in the "Level" scene as the game ships it: the level-complete
// dialog of the last level offers no next level (its "Next" is hidden and the other buttons
// close up and slide in without a gap), shows the closing line, and never leads to a level
// after the last, even when "next level" is pressed anyway.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/level/LevelCompleteScript.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;
using level_test::run;
using platform::SceneObject;

namespace {

constexpr const char* kDialog = "Canvas/LevelCompleteDialog";
constexpr const char* kMenu = "Canvas/LevelCompleteDialog/Dialog/Menu";
constexpr const char* kClosing = "Canvas/LevelCompleteDialog/Dialog/DayDone";

struct LastLevel : level_test::ShippedLevel {
  /// Level `level` finished: its scene loaded and the level-complete dialog opened.
  void finish(int level) {
    ASSERT_TRUE(loadLevel(level));
    run(world, 0.1f);
    Constansts::isLevelComplete = true;
    at(kDialog).setActive(true);
    world.frame(level_test::kFrame);
  }
  SceneObject& button(const std::string& name) { return at(std::string(kMenu) + "/" + name); }
  LevelCompleteScript& dialog() { return *at(kDialog).getComponent<LevelCompleteScript>(); }
};

}  // namespace

TEST_F(LastLevel, OnlyTheLastLevelHidesNextClosesUpTheButtonsAndShowsTheClosingLine) {
  std::map<std::string, float> column;  // each button's height with all four shown
  finish(9);
  EXPECT_TRUE(button("Next").activeSelf());
  EXPECT_FALSE(at(kClosing).activeSelf());
  for (const char* b : {"Next", "Restart", "Levels", "MainMenu"})
    column[b] = button(b).transform().localPosition().y;
  ASSERT_GT(column["Next"], column["Restart"]);

  Constansts::resetForTests();
  finish(10);
  EXPECT_FALSE(button("Next").activeSelf());
  EXPECT_TRUE(at(kClosing).activeSelf());
  auto* line = at(kClosing).getComponent<platform::ui::Text>();
  ASSERT_TRUE(line);
  EXPECT_NE(line->text.find("wedding day is done"), std::string::npos) << line->text;
  // The three left take the top three places of the column.
  EXPECT_FLOAT_EQ(button("Restart").transform().localPosition().y, column["Next"]);
  EXPECT_FLOAT_EQ(button("Levels").transform().localPosition().y, column["Restart"]);
  EXPECT_FLOAT_EQ(button("MainMenu").transform().localPosition().y, column["Levels"]);
}

TEST_F(LastLevel, TheEntrySlidesInTheShownButtonsWithoutAGapAndTheHiddenOneStaysSilent) {
  finish(10);
  // The scene starts the entry 0.75 s after the dialog opens; shown button i is in place
  // 0.2·i + 0.5 s later, so the third and last at 1.65 s (with a turn for "Next": 1.85 s).
  auto* nextSwoosh = button("Next").getComponent<platform::audio::AudioSource>();
  ASSERT_TRUE(nextSwoosh);
  bool nextSwooshed = false, restartSwooshed = false;
  float lastIn = -1;
  for (int i = 0; i < 3 * 60 && lastIn < 0; ++i) {
    world.frame(level_test::kFrame);
    nextSwooshed = nextSwooshed || nextSwoosh->isPlaying();
    restartSwooshed =
        restartSwooshed || button("Restart").getComponent<platform::audio::AudioSource>()->isPlaying();
    if (button("MainMenu").transform().localPosition().x == -238) lastIn = static_cast<float>(i + 1) / 60;
  }
  EXPECT_NEAR(lastIn, 0.75f + 0.4f + 0.5f, 3 * level_test::kFrame);
  EXPECT_TRUE(restartSwooshed);
  EXPECT_FALSE(nextSwooshed);
  EXPECT_FALSE(button("Next").activeSelf());
}

TEST_F(LastLevel, NextPressedAfterTheLastLevelGoesToLevelSelectionAndUnlocksNoMore) {
  finish(10);
  Prefs::set(world.settings(), Keys::UnlockedLevels, 10);
  dialog().NextLevelClicked();
  EXPECT_EQ(Constansts::levelNum, 10);
  EXPECT_EQ(Constansts::SceneToLoad, "LevelSelection");
  EXPECT_FALSE(Constansts::isLevelComplete);
  world.frame(level_test::kFrame);
  EXPECT_EQ(world.currentScene(), "LoadingScene");
  EXPECT_EQ(Prefs::unlockedLevels(world.settings()), 10);
}

TEST_F(LastLevel, NextAfterLevelNineStillLeadsToLevelTen) {
  finish(9);
  dialog().NextLevelClicked();
  EXPECT_EQ(Constansts::levelNum, 10);
  EXPECT_EQ(Constansts::SceneToLoad, "Level");
  EXPECT_EQ(Prefs::unlockedLevels(world.settings()), 10);
}
