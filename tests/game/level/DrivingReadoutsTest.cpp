// The driving interface's readouts: the objective line (hidden while the ring fills or when
// there is none), the speed in km/h and the crashes out of three.
#include <gtest/gtest.h>

#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/DrivingReadouts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

using game::level::DrivingReadouts;
using game::state::Constansts;
using platform::SceneObject;

// All four cases run in one world, one frame each, so a frame has to replace whatever the case
// before left on screen: the line goes hidden, shown, hidden, shown.
TEST(DrivingReadouts, ShowTheObjectiveTheSpeedAndTheCrashesOutOfThree) {
  platform::setLogToStderr(false);
  Constansts::resetForTests();
  platform::World world;
  SceneObject& car = world.createObject("Limousine");
  car.setTag("Car");
  auto& body = car.addComponent<platform::physics::Rigidbody>();
  // Without gravity the frame adds no falling speed to the velocity each case sets.
  body.useGravity = false;
  auto& crashes = car.addComponent<game::level::CarCollisionDetectionScript>();
  SceneObject& ring = world.createObject("ParkingRing");
  SceneObject& panel = world.createObject("Objective Panel");
  auto text = [&](const char* name) { return &world.createObject(name).addComponent<platform::ui::Text>(); };
  // The readouts are handed the ring and their texts but not the car, so they have to find its
  // speed and crash count in the world by themselves.
  auto& readouts = world.createObject("Readouts").addComponent<DrivingReadouts>();
  readouts.objectiveText = text("Objective");
  readouts.objectivePanel = &panel;
  readouts.speedText = text("Speed");
  readouts.hitsText = text("Hits");
  readouts.ring = &ring;
  struct Case {
    const char* objective;
    bool ringUp;
    float speed;  // m/s
    int hits;
    bool lineShown;
    const char *speedShown, *hitsShown;
  };
  // Speed is metres per second times 3.6: 10 gives 36 km/h and 2.5 gives 9. The first line is
  // hidden for want of an objective, the third because the ring is up although an objective is
  // set. Five crashes still read 3/3, since the shown count stops at three.
  for (Case c : {Case{"", false, 0, 0, false, "0 km/h", "HITS 0/3"},
                 Case{"Take Limo to Tyre shop", false, 10, 1, true, "36 km/h", "HITS 1/3"},
                 Case{"Take Limo to Tyre shop", true, 2.5f, 2, false, "9 km/h", "HITS 2/3"},
                 Case{"Take Limo to Tyre shop", false, 0, 5, true, "0 km/h", "HITS 3/3"}}) {
    Constansts::levelObj = c.objective;
    ring.setActive(c.ringUp);
    body.velocity = {0, 0, c.speed};
    crashes.hitCount = c.hits;
    world.frame(level_test::kFrame);
    EXPECT_EQ(readouts.objectiveText->object().activeSelf(), c.lineShown)
        << c.objective << " ring " << c.ringUp;
    EXPECT_EQ(panel.activeSelf(), c.lineShown);
    if (c.lineShown) {
      EXPECT_EQ(readouts.objectiveText->text, c.objective);
    }
    EXPECT_EQ(readouts.speedText->text, c.speedShown);
    EXPECT_EQ(readouts.hitsText->text, c.hitsShown);
  }
  Constansts::resetForTests();
  platform::setLogToStderr(true);
}

TEST(DrivingReadouts, TheObjectiveBreaksBetweenWordsToFitItsPanel) {
  // The width counts characters, spaces included: "Parade the Couple" is 17 and " through" would
  // make it 25, over 22, so the line breaks there. Runs of spaces shrink to one, a width of 0
  // turns wrapping off, and a word longer than the width stays uncut on a line to itself.
  struct Case {
    const char* objective;
    int width;
    const char* shown;
  } cases[] = {
      {"Parade the Couple through Town to the Reception", 22,
       "Parade the Couple\nthrough Town to the\nReception"},
      {"Take Limo to Tyre shop", 22, "Take Limo to Tyre shop"},                      // exactly fits
      {"Pick the Groom", 0, "Pick the Groom"},                                       // one line
      {"Go  to   Marriagehallhallhall now", 8, "Go to\nMarriagehallhallhall\nnow"},  // a long word alone
      {"", 22, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrivingReadouts::wrapped(c.objective, c.width), c.shown) << c.objective;

  platform::World world;
  auto& readouts = world.createObject("Readouts").addComponent<DrivingReadouts>();
  readouts.objectiveText = &world.createObject("Line").addComponent<platform::ui::Text>();
  // There is no ring, panel or car here, and the frame must still write the objective. "Take the
  // Couple to the" is exactly 22 characters, so "Groom's" starts the second line.
  readouts.wrapAt = 22;
  Constansts::levelObj = "Take the Couple to the Groom's House";
  world.frame(level_test::kFrame);
  EXPECT_EQ(readouts.objectiveText->text, "Take the Couple to the\nGroom's House");
  Constansts::levelObj = "Pick the Groom";  // the next objective replaces it
  world.frame(level_test::kFrame);
  EXPECT_EQ(readouts.objectiveText->text, "Pick the Groom");
  Constansts::resetForTests();
}
