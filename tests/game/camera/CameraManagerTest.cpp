/*
 * Puts the camera manager through its paces on a CameraRig scene and reads back what it switched:
 * component enable flags, the camera's parent and pose, active objects and logged warnings. Each
 * test, and each table row, builds a fresh rig, so the view count starts at zero and nothing
 * carries over between cases. Views are changed by sending "ChangeCamera" to the camera object,
 * while Escape goes through scripted input and its effect is read from the pause recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "tests/game/camera/CameraRig.h"

namespace camera_test {
// Binds the message names to the recorder's methods, so that a message sent by name ends up in
// `received`.
LIMO_COMPONENT(PauseRecorder) {
  type.op("PauseClicked", &PauseRecorder::PauseClicked).op("ResumeClicked", &PauseRecorder::ResumeClicked);
}
}  // namespace camera_test

using camera_test::CameraRig;
using game::state::Constansts;
using platform::Vec3;

namespace {

// Compares by straight-line distance, so `eps` bounds the whole offset and not each axis.
bool near(Vec3 a, Vec3 b, float eps = 1e-4f) { return (a - b).length() < eps; }

}  // namespace

TEST(CameraManager, StartsInTheChaseViewFollowingTheCar) {
  CameraRig rig;
  // The rig's constructor has already run one frame, so these checks see the manager after its
  // start-up.
  EXPECT_EQ(rig.manager->cameraChangeCount, 0);
  EXPECT_EQ(rig.manager->target.get(), rig.car);
  EXPECT_EQ(rig.manager->cockpitCamera.get(), rig.cockpit);
  EXPECT_EQ(rig.manager->bonnetCamera.get(), rig.bonnet);
  ASSERT_NE(rig.manager->orbitScript.get(), nullptr);  // added: the scene had none
  EXPECT_EQ(rig.manager->orbitScript->object().name(), "Main Camera");
  EXPECT_TRUE(rig.follow->enabled());
}

// The whole cycle, press by press: which view component runs, whether the camera rides on the
// car, the field of view, the cockpit overlay, the layout shown and the decorations.
TEST(CameraManager, FivePressesGoRoundTheFiveViewsAndBackToTheChase) {
  // The state expected after one press: `view` is the manager's count, and `onCar` means the
  // camera is a child of the car, where false demands no parent at all.
  struct Step {
    int view;
    bool follow, touch, top, onCar;
    float fov;
    bool inner, buttons, wheel, decorations;
  };
  struct Case {
    bool wheelAtCockpit;  // the steering-wheel layout is showing when the cockpit view starts
    std::vector<Step> steps;
  };
  // The cockpit shows the wheel layout in both cases; what differs is the layout that comes back
  // after it. With the buttons showing before, press 3 swaps them for the wheel and press 4
  // restores them; with the wheel showing before, it simply stays.
  const std::vector<Case> cases = {
      {false,
       {{1, false, true, false, false, 60, false, true, false, true},
        {2, false, false, true, false, 60, false, true, false, true},
        {3, false, false, false, true, 60, true, false, true, false},
        {4, false, false, false, true, 60, false, true, false, true},
        {0, true, false, false, false, 60, false, true, false, true}}},
      {true,
       {{1, false, true, false, false, 60, false, false, true, true},
        {2, false, false, true, false, 60, false, false, true, true},
        {3, false, false, false, true, 60, true, false, true, false},
        {4, false, false, false, true, 60, false, false, true, true},
        {0, true, false, false, false, 60, false, false, true, true}}},
  };
  for (const Case& c : cases) {
    CameraRig rig;
    // Exactly one layout shows at a time. This comes after the constructor because the rig itself
    // starts with the buttons.
    rig.buttons->setActive(!c.wheelAtCockpit);
    rig.wheel->setActive(c.wheelAtCockpit);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("wheel at cockpit " + std::to_string(c.wheelAtCockpit) + ", press " +
                   std::to_string(i + 1));
      platform::sendMessage(*rig.camObject, "ChangeCamera");
      rig.frame();
      EXPECT_EQ(rig.manager->cameraChangeCount, s.view);
      EXPECT_EQ(rig.follow->enabled(), s.follow);
      EXPECT_EQ(rig.touchOrbit->enabled(), s.touch);
      EXPECT_EQ(rig.top->enabled(), s.top);
      EXPECT_FALSE(rig.manager->orbitScript->enabled());
      EXPECT_EQ(rig.camObject->transform().parent() == &rig.car->transform(), s.onCar);
      // A false `onCar` would also pass with some other parent, so the null check closes that gap.
      if (!s.onCar) {
        EXPECT_EQ(rig.camObject->transform().parent(), nullptr);
      }
      EXPECT_FLOAT_EQ(rig.camera->fieldOfView, s.fov);
      EXPECT_EQ(rig.innerView->activeSelf(), s.inner);
      EXPECT_EQ(rig.buttons->activeSelf(), s.buttons);
      EXPECT_EQ(rig.wheel->activeSelf(), s.wheel);
      EXPECT_EQ(rig.decorations->activeSelf(), s.decorations);
    }
  }
}

TEST(CameraManager, CockpitAndBonnetTakeTheMarkersPosesOnTheCar) {
  CameraRig rig({20, 0, 5});
  // Three presses lead to view 3, the cockpit. No frame runs before the checks, so the pose has to
  // be in place once the messages are handled.
  for (int i = 0; i < 3; ++i) platform::sendMessage(*rig.camObject, "ChangeCamera");
  const platform::Transform& cam = rig.camObject->transform();
  // Camera and marker are both children of the car here, which makes their local poses directly
  // comparable.
  EXPECT_TRUE(near(cam.localPosition(), rig.cockpit->transform().localPosition()));
  EXPECT_LT(platform::angleBetween(cam.localRotation(), rig.cockpit->transform().localRotation()), 0.01f);
  // Riding on the car: it moves with it.
  rig.car->transform().setPosition({30, 0, 5});
  EXPECT_TRUE(near(cam.position(), rig.cockpit->transform().position()));

  platform::sendMessage(*rig.camObject, "ChangeCamera");
  EXPECT_TRUE(near(cam.localPosition(), rig.bonnet->transform().localPosition()));
  // Back to the chase: off the car where it was.
  Vec3 before = cam.position();
  // The fifth press wraps round to view 0. Again no frame runs, since the follow script could then
  // move the camera and hide whether detaching kept its world position.
  platform::sendMessage(*rig.camObject, "ChangeCamera");
  EXPECT_EQ(cam.parent(), nullptr);
  EXPECT_TRUE(near(cam.position(), before, 1e-3f));
}

TEST(CameraManager, TheKeyCIsLeftToTheDriverInput) {
  CameraRig rig;
  // In the free ride scene "c" does advance the view. If the manager read the key as well, one tap
  // there could count twice.
  rig.tap("c");
  EXPECT_EQ(rig.manager->cameraChangeCount, 0);
}

TEST(CameraManager, WithoutACarViewsDoNotChange) {
  // Declared before the rig, because the warning is logged while the rig's constructor runs.
  platform::LogCapture log;
  CameraRig rig({0, 0, 0}, false);
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no object tagged \"Car\""));
  platform::sendMessage(*rig.camObject, "ChangeCamera");
  EXPECT_EQ(rig.manager->cameraChangeCount, 0);
}

// Escape while the level runs: pause when the pause screen is hidden, resume when it shows;
// nothing while the objective dialog is up (pausing only) or once the level is over.
TEST(CameraManager, EscapePausesAndResumesOnlyWhileTheLevelRuns) {
  struct Case {
    const char* name;
    bool pauseShown, objectiveShown, failed, complete;
    std::vector<std::string> sent;
    bool pauseShownAfter;
  };
  // The recorder never shows or hides its screen, so `pauseShownAfter` reflects the manager alone:
  // it opens the screen when pausing but leaves it up after sending "ResumeClicked".
  const std::vector<Case> cases = {
      {"driving", false, false, false, false, {"PauseClicked"}, true},
      {"objective dialog up", false, true, false, false, {}, false},
      {"level failed", false, false, true, false, {}, false},
      {"level complete", false, false, false, true, {}, false},
      {"paused", true, false, false, false, {"ResumeClicked"}, true},
      {"paused, objective up", true, true, false, false, {"ResumeClicked"}, true},
      {"paused, level failed", true, false, true, false, {}, true},
      {"paused, level complete", true, false, false, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraRig rig;
    rig.pause->setActive(c.pauseShown);
    rig.objective->setActive(c.objectiveShown);
    // Set after the rig is built, because its constructor resets these static flags.
    Constansts::isLevelFail = c.failed;
    Constansts::isLevelComplete = c.complete;
    // The tap spans two frames. In the "driving" case the screen is already up in the second one,
    // and the single expected message proves that the same tap does not also resume.
    rig.tap("escape");
    EXPECT_EQ(rig.pauseRecorder->received, c.sent);
    EXPECT_EQ(rig.pause->activeSelf(), c.pauseShownAfter);
  }
}

TEST(CameraManager, AMissingPauseScreenIsSkippedWithAWarning) {
  CameraRig rig;
  // Clears only the manager's reference; the screen object still exists in the world.
  rig.manager->pauseDialog.reset();
  platform::LogCapture log;
  rig.tap("escape");
  EXPECT_EQ(log.count("no pause menu"), 1);
}
