#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/CameraShakeScript.h"
#include "game/camera/LevelCompleteCameraOrbitScript.h"
#include "game/state/Constansts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace game::camera;
using platform::SceneObject;
using platform::Vec3;
using platform::World;

namespace {

constexpr float kFrame = 1.0f / 60;

void run(World& w, float seconds) {
  int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) w.frame(kFrame);
}

// Counts its activations: stands in for the level-complete dialog.
struct ActivationCounter : platform::Component {
  int activations = 0;
  void onEnable() override { ++activations; }
};

}  // namespace

TEST(CameraShakeScript, JittersAboutOneSecondWithinItsRadiusThenStaysPut) {
  // With and without the shaken object named in the scene: both shake for the configured time.
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "camTransform set" : "own transform");
    World w;
    SceneObject& cam = w.createObject("CarHitCamera");
    cam.transform().setLocalPosition({3, 4, 5});
    SceneObject& caption = w.createObject("CrashTextImage");
    caption.setActive(false);
    cam.setActive(false);
    auto& shake = cam.addComponent<CameraShakeScript>();
    shake.shakeDuration = 1;
    shake.crashText = &caption;
    if (named) shake.camTransform = &cam;
    cam.setActive(true);

    shake.ShakeCamera();
    EXPECT_TRUE(caption.activeSelf());
    float shaken = 0;
    Vec3 last = cam.transform().localPosition();
    int moves = 0;
    while (shake.shaking() && shaken < 3) {
      w.frame(kFrame);
      shaken += kFrame;
      Vec3 p = cam.transform().localPosition();
      EXPECT_LE((p - Vec3{3, 4, 5}).length(), 0.7f + 1e-5f);
      if (!(p == last)) ++moves;
      last = p;
    }
    EXPECT_NEAR(shaken, 1.0f, 2 * kFrame);
    EXPECT_GT(moves, 50);
    run(w, 1);
    EXPECT_TRUE(cam.transform().localPosition() == last);  // not put back
  }
}

namespace {

// The level's end in miniature: the car with its markers, the level-complete camera (inactive
// until the parking spot shows it) with its chime, the cockpit overlay and the dialog.
struct OrbitScene {
  World world;
  SceneObject* car = nullptr;
  SceneObject* cam = nullptr;
  SceneObject* inside = nullptr;
  SceneObject* dialog = nullptr;
  ActivationCounter* dialogCount = nullptr;
  LevelCompleteCameraOrbitScript* orbit = nullptr;
  platform::audio::AudioSource* chime = nullptr;

  OrbitScene(Vec3 carAt, float xspeed) {
    car = &world.createObject("Limousine");
    car->setTag("Car");
    car->transform().setPosition(carAt);
    world.createObject("CenterOfMass", &car->transform()).transform().setLocalPosition({0, 0.8f, 0});
    world.createObject("LevelCompleteCameraPos", &car->transform())
        .transform()
        .setLocalPosition({4.5f, 2.2f, 6});
    inside = &world.createObject("Car Inside");
    dialog = &world.createObject("LevelCompleteDialog");
    dialog->setActive(false);
    dialogCount = &dialog->addComponent<ActivationCounter>();
    cam = &world.createObject("LevelCompleteCamera");
    cam->setActive(false);
    chime = &cam->addComponent<platform::audio::AudioSource>();
    chime->clip = {"chime"};
    chime->playOnAwake = false;
    orbit = &cam->addComponent<LevelCompleteCameraOrbitScript>();
    orbit->xspeed = xspeed;
    orbit->levelCompleteDialog = dialog;
    orbit->carInsideView = inside;
  }
};

}  // namespace

TEST(LevelCompleteCameraOrbitScript, JumpsToItsMarkerChimesAfterASecondAndHidesTheCockpit) {
  OrbitScene s({40, 0, 0}, 0.5f);
  s.cam->setActive(true);
  EXPECT_NEAR((s.cam->transform().position() - Vec3{44.5f, 2.2f, 6}).length(), 0, 1e-4f);
  EXPECT_FALSE(s.inside->activeSelf());
  run(s.world, 0.95f);
  EXPECT_FALSE(s.chime->isPlaying());
  run(s.world, 0.1f);
  EXPECT_TRUE(s.chime->isPlaying());
}

// The turn rate is the camera's world x times xspeed, so where the car is decides the length
// of the turn, and whether it ends at all.
TEST(LevelCompleteCameraOrbitScript, EndsAtTheFirstFrameAt359DegreesAndOpensTheDialogOnce) {
  OrbitScene s({40, 0, 0}, 0.5f);
  s.cam->setActive(true);
  float before = 0;
  int frames = 0;
  while (!s.orbit->stopped() && frames < 60 * 60) {
    before = s.orbit->angle();
    s.world.frame(kFrame);
    ++frames;
    EXPECT_EQ(s.dialogCount->activations, s.orbit->stopped() ? 1 : 0);
  }
  ASSERT_TRUE(s.orbit->stopped());
  EXPECT_LT(before, 359);
  EXPECT_GE(s.orbit->angle(), 359);
  // About 40 m · 0.5 = 20 degrees a second (the camera swings within 10 m of the car's x).
  EXPECT_GT(frames * kFrame, 359.0f / 25);
  EXPECT_LT(frames * kFrame, 359.0f / 15);
  float angle = s.orbit->angle();
  Vec3 pose = s.cam->transform().position();
  run(s.world, 2);
  EXPECT_FLOAT_EQ(s.orbit->angle(), angle);
  EXPECT_TRUE(s.cam->transform().position() == pose);
  EXPECT_EQ(s.dialogCount->activations, 1);
  // The orbit pose: 19 degrees down, at the orbit radius from the centre of mass.
  Vec3 centre = s.car->transform().position() + Vec3{0, 0.8f, 0};
  EXPECT_NEAR((pose - centre).length(), 10, 1e-3f);
  EXPECT_NEAR(s.cam->transform().eulerAngles().x, 19, 1e-3f);
}

TEST(LevelCompleteCameraOrbitScript, NeverEndsWhereTheCameraXTimesItsSpeedIsNegative) {
  OrbitScene s({-40, 0, 0}, 0.5f);
  s.cam->setActive(true);
  run(s.world, 60);
  EXPECT_FALSE(s.orbit->stopped());
  EXPECT_LT(s.orbit->angle(), 0);
  EXPECT_EQ(s.dialogCount->activations, 0);
}

TEST(LevelCompleteCameraOrbitScript, AMissingDialogIsReportedOnce) {
  OrbitScene s({40, 0, 0}, 2);
  s.orbit->levelCompleteDialog.reset();
  platform::LogCapture log;
  s.cam->setActive(true);
  run(s.world, 20);
  EXPECT_TRUE(s.orbit->stopped());
  EXPECT_EQ(log.count("no level-complete dialog"), 1);
}
