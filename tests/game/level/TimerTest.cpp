// The level clock: its display, its stars, when it runs; and the number texts of the level.
#include <gtest/gtest.h>

#include <climits>

#include "game/level/LevelFormats.h"
#include "game/level/TimeScript.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::World;

// Minutes come from the whole seconds before rounding, and the seconds are rounded afterwards
// without carrying over. So 59.5 reads 00:60 rather than 01:00, and 119.7 is one minute plus 59.7,
// which reads 01:60. There is no hours field either: 3725 seconds read 62:05.
TEST(LevelFormats, ClockReadsMinutesAndRoundedSeconds) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},      {5.2f, "00:05"},  {5.5f, "00:06"}, {59.4f, "00:59"},
      {59.5f, "00:60"},  {59.6f, "00:60"}, {60, "01:00"},   {65.2f, "01:05"},
      {119.7f, "01:60"}, {600, "10:00"},   {3725, "62:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}

// The sign stays outside the grouping, so -1700 gets its comma as 1700 does. INT_MIN is listed
// because its positive counterpart does not fit in an int: code that simply negated the value
// would overflow.
TEST(LevelFormats, CoinsHaveACommaEveryThreeDigits) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {500, "500"},
      {999, "999"},
      {1000, "1,000"},
      {1700, "1,700"},
      {12345, "12,345"},
      {999999, "999,999"},
      {1234567, "1,234,567"},
      {-1700, "-1,700"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const Case& c : cases) EXPECT_EQ(groupedNumber(c.value), c.text) << c.value;
}

namespace {

// The pointers are null until make() has run, so each test calls it first. The world owns the
// objects they point to.
struct LevelClock : level_test::LevelTest {
  World world;
  TimeScript* clock = nullptr;
  platform::ui::Text* display = nullptr;
  SceneObject* stars = nullptr;

  // The level number, the text and the stars are all in place before the first frame runs, so the
  // clock's start finds everything wired.
  void make(int level) {
    Constansts::levelNum = level;
    SceneObject& time = world.createObject("Time");
    clock = &time.addComponent<TimeScript>();
    display = &world.createObject("Clock").addComponent<platform::ui::Text>();
    // Clock texts are made of digits, so finding this one unchanged later proves that nothing was
    // written to the display.
    display->text = "--:--";
    stars = &world.createObject("Stars");
    for (int i = 0; i < 3; ++i) world.createObject("Star" + std::to_string(i), &stars->transform());
    clock->timeText = display;
    clock->stars = stars;
    world.frame(level_test::kFrame);
  }
  bool star(int i) { return stars->transform().child(i).object().activeSelf(); }
};

}  // namespace

TEST_F(LevelClock, StaysAtZeroUntilTheAcceleratorIsPressed) {
  make(1);
  EXPECT_EQ(clock->levelTime, 15);
  // Longer than the 15 seconds of levelTime: a clock that ran without the accelerator would
  // already have cost the third star.
  run(world, 20);
  EXPECT_EQ(clock->gameTime, 0);
  EXPECT_EQ(display->text, "--:--");
  EXPECT_TRUE(star(2));
  platform::sendMessage(clock->object(), "StartTimer");
  run(world, 1);
  EXPECT_NEAR(clock->gameTime, 1, 0.02f);
  clock->StartTimer();  // a second press changes nothing
  EXPECT_NEAR(clock->gameTime, 1, 0.02f);
  EXPECT_EQ(display->text, "00:01");
}

TEST_F(LevelClock, LevelOneLosesItsThirdStarAt15SecondsAndItsSecondAt30) {
  make(1);
  clock->StartTimer();
  float third = timeUntil(
      world, [&] { return !star(2); }, 40);
  EXPECT_NEAR(third, 15, 0.02f);
  EXPECT_TRUE(star(1));
  // timeUntil counts from its own call, so the time already spent on the third star is added to
  // get the moment on the level clock, about 15 + 15.
  float second = third + timeUntil(
                             world, [&] { return !star(1); }, 40);
  EXPECT_NEAR(second, 30, 0.02f);
  // Another 40 seconds bring the clock to 70, hence 01:10, and show that the first star is kept
  // however late it gets.
  run(world, 40);
  EXPECT_TRUE(star(0));
  EXPECT_FALSE(star(1));
  EXPECT_FALSE(star(2));
  EXPECT_EQ(display->text, "01:10");
}

TEST_F(LevelClock, StopsWhenTheLevelEndsAndRunsOnAfterAContinue) {
  make(2);
  clock->StartTimer();
  run(world, 2);
  Constansts::isLevelFail = true;
  float held = clock->gameTime;
  // The three seconds spent failed must not be caught up later: after the continue the clock
  // resumes from the held value.
  run(world, 3);
  EXPECT_EQ(clock->gameTime, held);
  Constansts::isLevelFail = false;  // continued from the crash
  run(world, 1);
  EXPECT_NEAR(clock->gameTime, held + 1, 0.02f);
  Constansts::isLevelComplete = true;
  held = clock->gameTime;
  run(world, 1);
  EXPECT_EQ(clock->gameTime, held);
}

TEST_F(LevelClock, SlowMotionRunsItAtATenthOfRealTime) {
  make(1);
  clock->StartTimer();
  world.time().setTimeScale(0.1f);
  run(world, 10);
  EXPECT_NEAR(clock->gameTime, 1, 0.02f);
}
