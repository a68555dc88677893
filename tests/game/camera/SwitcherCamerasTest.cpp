// The test scenes' camera set: the switcher's view cycle, the chase camera's speed, drift and
// reversing rules, the trackside cameras, the reset key and the general mouse and follow cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/camera/MouseLook.h"
#include "game/camera/MouseOrbit.h"
#include "game/camera/RCCCamManager.h"
#include "game/camera/RCCCameraOrbit.h"
#include "game/camera/RCCCarCamera.h"
#include "game/camera/RCCCarCameraConfig.h"
#include "game/camera/RCCChildFixedCam.h"
#include "game/camera/RCCCockpitCamera.h"
#include "game/camera/RCCMainFixedCam.h"
#include "game/camera/RCCResetScene.h"
#include "game/camera/RCCWheelCamera.h"
#include "game/camera/SmoothFollow.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/FixtureScenes.h"

using namespace game::camera;
using platform::SceneObject;
using platform::Vec3;
using platform::World;
using platform::physics::Rigidbody;
using platform::render::Camera;

namespace {

constexpr float kFrame = 1.0f / 60;

float angleDiff(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

/// What the scene offers the switcher: its orbit and trackside views, the car's markers.
struct SwitcherOptions {
  bool orbit = false, fixed = false, cockpit = false, wheel = false;
};

/// A car without gravity (it keeps the velocity it is given), and the main camera with the
/// chase camera, the orbit and the switcher.
struct CarAndSwitcher {
  World world;
  SceneObject* car = nullptr;
  Rigidbody* body = nullptr;
  SceneObject* cam = nullptr;
  Camera* camera = nullptr;
  RCCCarCamera* chase = nullptr;
  RCCCameraOrbit* orbit = nullptr;
  RCCCamManager* manager = nullptr;

  explicit CarAndSwitcher(SwitcherOptions o = {}) {
    car = &world.createObject("Car");
    car->setTag("Car");
    car->transform().setPosition({0, 0.5f, 0});
    body = &car->addComponent<Rigidbody>();
    body->useGravity = false;
    car->addComponent<platform::physics::BoxCollider>();
    if (o.cockpit) marker<RCCCockpitCamera>("Cockpit", {-0.4f, 1.45f, 1.1f}, 5);
    if (o.wheel) marker<RCCWheelCamera>("Wheel", {1.25f, 0.6f, 0.9f}, -10);
    cam = &world.createObject("Main Camera");
    cam->transform().setPosition({0, 2.5f, -6});
    camera = &cam->addComponent<Camera>();
    cam->addComponent<platform::audio::AudioListener>();
    chase = &cam->addComponent<RCCCarCamera>();
    orbit = &cam->addComponent<RCCCameraOrbit>();
    orbit->setEnabled(false);
    manager = &cam->addComponent<RCCCamManager>();
    manager->useOrbitCamera = o.orbit;
    manager->useFixedCamera = o.fixed;
    frame();
  }
  template <typename Marker>
  void marker(const char* name, Vec3 local, float yaw) {
    SceneObject& m = world.createObject(name, &car->transform());
    m.transform().setLocalPosition(local);
    m.transform().setLocalEulerAngles({0, yaw, 0});
    m.addComponent<Marker>();
  }
  void frame() { world.frame(kFrame); }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) frame();
  }
  void tap(const std::string& key) {
    world.input().scripted().pressKey(key);
    frame();
    world.input().scripted().releaseKey(key);
    frame();
  }
  /// The car moving at `local` (its own axes), m/s.
  void drive(Vec3 local) { body->velocity = car->transform().transformDirection(local); }
};

}  // namespace

TEST(RCCCamManager, CSkipsTheViewsTheSceneOrTheCarDoesNotOffer) {
  struct Case {
    const char* name;
    SwitcherOptions options;
    std::vector<int> views;  // after each press of "c"
  } cases[] = {
      {"nothing but the chase", {}, {0, 0, 0}},
      {"everything", {true, true, true, true}, {1, 2, 3, 4, 0, 1}},
      {"orbit and wheel marker", {true, false, false, true}, {1, 4, 0}},
      {"trackside and cockpit marker", {false, true, true, false}, {2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarAndSwitcher s(c.options);
    ASSERT_EQ(s.manager->target.get(), s.car);
    for (int want : c.views) {
      s.tap("c");
      ASSERT_EQ(s.manager->cameraChangeCount, want);
      bool onCar = want == RCCCamManager::kCockpit || want == RCCCamManager::kWheel;
      EXPECT_EQ(s.cam->transform().parent(), onCar ? &s.car->transform() : nullptr) << want;
      EXPECT_EQ(s.chase->enabled(), want == RCCCamManager::kChase) << want;
      EXPECT_EQ(s.orbit->enabled(), want == RCCCamManager::kOrbit) << want;
    }
  }
}

TEST(RCCCamManager, TheCockpitAndWheelViewsSitAtTheirMarkersAndTheOrbitCirclesTheCar) {
  CarAndSwitcher s({true, false, true, true});
  s.drive({0, 0, 10});
  s.run(1);
  s.tap("c");  // orbit, round the car at the switcher's distance
  EXPECT_EQ(s.orbit->target.get(), s.car);
  EXPECT_NEAR(platform::distance(s.cam->transform().position(), s.car->transform().position()), 10, 0.01f);
  s.tap("c");  // cockpit
  EXPECT_NEAR(platform::distance(s.cam->transform().localPosition(), {-0.4f, 1.45f, 1.1f}), 0, 1e-4f);
  EXPECT_NEAR(angleDiff(s.cam->transform().localEulerAngles().y, 5), 0, 0.01f);
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60);
  s.run(1);  // it rides with the car
  EXPECT_NEAR(platform::distance(s.cam->transform().localPosition(), {-0.4f, 1.45f, 1.1f}), 0, 1e-4f);
  s.tap("c");  // wheel
  EXPECT_NEAR(platform::distance(s.cam->transform().localPosition(), {1.25f, 0.6f, 0.9f}), 0, 1e-4f);
  EXPECT_NEAR(angleDiff(s.cam->transform().localEulerAngles().y, -10), 0, 0.01f);
  s.tap("c");  // chase again, off the car
  EXPECT_EQ(s.cam->transform().parent(), nullptr);
}

TEST(RCCCamManager, OnePressOfCIsOneStepThoughTheDriverInputAlsoSendsChangeCamera) {
  // The driver input sends "ChangeCamera" to the main camera for the same key; whichever of the
  // two runs first in the frame, the press must move one view on, while its camera button (the
  // message without the key) still does.
  for (bool messageFirst : {true, false}) {
    SCOPED_TRACE(messageFirst ? "message before the key" : "key before the message");
    CarAndSwitcher s({true, true, true, true});
    struct Sender : platform::Component {
      void update() override {
        if (world().input().getKeyDown("c"))
          platform::sendMessage(*world().find("Main Camera"), "ChangeCamera");
      }
    };
    SceneObject& input = s.world.createObject("InputManager");
    input.addComponent<Sender>();
    if (messageFirst) input.transform().setSiblingIndex(0);
    s.frame();
    s.tap("c");
    EXPECT_EQ(s.manager->cameraChangeCount, 1);
    platform::sendMessage(*s.cam, "ChangeCamera");
    EXPECT_EQ(s.manager->cameraChangeCount, 2);
  }
}

TEST(RCCCamManager, ACarsConfigGivesTheChaseAndOrbitDistances) {
  CarAndSwitcher s({true});
  auto& config = s.car->addComponent<RCCCarCameraConfig>();
  config.distance = 14;
  config.height = 3;
  s.frame();
  s.tap("c");
  EXPECT_FLOAT_EQ(s.chase->distance, 14);
  EXPECT_FLOAT_EQ(s.chase->height, 3);
  EXPECT_FLOAT_EQ(s.orbit->distance, 14);
}

TEST(RCCCamManager, NothingChangesWithoutACar) {
  World world;
  SceneObject& cam = world.createObject("Main Camera");
  cam.addComponent<Camera>();
  auto& chase = cam.addComponent<RCCCarCamera>();
  auto& manager = cam.addComponent<RCCCamManager>();
  manager.useOrbitCamera = true;
  world.frame(kFrame);
  manager.ChangeCamera();
  EXPECT_EQ(manager.cameraChangeCount, 0);
  EXPECT_TRUE(chase.enabled());
  world.frame(kFrame);  // and the chase camera, without a car, leaves the camera be
}

TEST(RCCCarCamera, TurnsToFaceTheCarsFrontOnlyWhenReversingFasterThanAboutTwoThirdsOfAMetrePerSecond) {
  struct Case {
    float forward;  // m/s along the car
    bool facesFront;
  } cases[] = {{-1, true}, {-0.5f, false}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forward);
    CarAndSwitcher s;
    s.drive({0, 0, c.forward});
    s.run(4);
    Vec3 toCam = s.cam->transform().position() - s.car->transform().position();
    float along = platform::dot(toCam, s.car->transform().forward());
    EXPECT_NEAR(std::fabs(along), s.chase->distance, 0.3f);
    EXPECT_EQ(along > 0, c.facesFront) << "camera " << along << " m along the car";
    // Looking at the point above the car either way.
    Vec3 look =
        (s.car->transform().position() + Vec3{0, 0.75f, 0} - s.cam->transform().position()).normalized();
    EXPECT_GT(platform::dot(s.cam->transform().forward(), look), 0.999f);
  }
}

TEST(RCCCarCamera, TheFieldOfViewWidensWithSpeedAndTheDriftRollStaysWithinTenDegrees) {
  struct Case {
    Vec3 velocity;  // the car's own axes
    float fov;
    float tilt;  // the roll the drift asks for
    float roll;  // the roll shown
  } cases[] = {
      {{0, 0, 0}, 50, 0, 0},
      {{0, 0, 25}, 60, 0, 0},
      {{0, 0, 50}, 70, 0, 0},
      {{0, 0, 80}, 70, 0, 0},
      {{4, 0, 10}, 50 + 20 * std::sqrt(116.0f) / 50, -4, -4},
      {{20, 0, 0}, 58, -20, -10},
      {{-60, 0, 0}, 70, 35, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.velocity.x << ", " << c.velocity.z);
    CarAndSwitcher s;
    s.drive(c.velocity);
    s.run(5);
    EXPECT_NEAR(s.camera->fieldOfView, c.fov, 0.01f);
    EXPECT_NEAR(s.chase->tiltAngle(), c.tilt, 0.05f);
    float roll = s.cam->transform().eulerAngles().z;
    EXPECT_NEAR(angleDiff(roll, c.roll), 0, 0.05f) << roll;
  }
}

namespace {

/// Two trackside cameras under one set, 40 m apart along the road, beside a car and switcher.
struct Trackside : CarAndSwitcher {
  RCCMainFixedCam* set = nullptr;
  std::vector<Camera*> cams;
  explicit Trackside(float limit = 60) : CarAndSwitcher({false, true}) {
    SceneObject& parent = world.createObject("TracksideCameras");
    for (float z : {20.0f, 60.0f}) {
      SceneObject& c = world.createObject("Cam", &parent.transform());
      c.transform().setPosition({10, 4, z});
      cams.push_back(&c.addComponent<Camera>());
      c.addComponent<platform::audio::AudioListener>();
      c.addComponent<RCCChildFixedCam>();
    }
    set = &parent.addComponent<RCCMainFixedCam>();
    set->player = car;
    set->mainCamera = camera;
    set->canTrackNow = true;
    set->distanceLimit = limit;
    frame();
  }
  void placeCar(float z) {
    car->transform().setPosition({0, 0.5f, z});
    body->movePosition({0, 0.5f, z});
  }
  bool shown(int i) const { return cams[static_cast<size_t>(i)]->enabled(); }
};

}  // namespace

TEST(RCCMainFixedCam, OnlyTheFirstCameraInReachShowsTheCarAndOnlyInTheTracksideView) {
  Trackside t;
  t.placeCar(40);  // 22 m from both
  t.run(0.5f);
  EXPECT_FALSE(t.shown(0));  // the chase view: the trackside cameras leave the picture alone
  EXPECT_TRUE(t.camera->enabled());

  t.tap("c");
  ASSERT_EQ(t.manager->cameraChangeCount, RCCCamManager::kTrackside);
  t.run(0.5f);
  EXPECT_TRUE(t.shown(0));
  EXPECT_FALSE(t.shown(1));
  EXPECT_FALSE(t.camera->enabled());
  EXPECT_EQ(t.set->totalActiveCams, 1);
  // The camera shown turns to the car; its listener goes with it.
  Vec3 toCar = (t.car->transform().position() - t.cams[0]->transform().position()).normalized();
  EXPECT_GT(platform::dot(t.cams[0]->transform().forward(), toCar), 0.999f);
  EXPECT_TRUE(t.cams[0]->getComponent<platform::audio::AudioListener>()->enabled());
  EXPECT_FALSE(t.cam->getComponent<platform::audio::AudioListener>()->enabled());

  t.placeCar(100);  // past the first's reach, within the second's
  t.run(0.5f);
  EXPECT_FALSE(t.shown(0));
  EXPECT_TRUE(t.shown(1));
  EXPECT_EQ(t.cams[0]->transform().rotation(), platform::Quat::identity());

  t.placeCar(300);  // out of reach of both: the chase view again
  t.run(0.5f);
  EXPECT_FALSE(t.shown(0) || t.shown(1));
  EXPECT_TRUE(t.camera->enabled());
  EXPECT_EQ(t.manager->cameraChangeCount, RCCCamManager::kChase);
  EXPECT_TRUE(t.chase->enabled());
  Vec3 behind = t.car->transform().position() - t.cam->transform().position();
  EXPECT_GT(behind.z, 0);  // the chase camera has caught up behind the car
}

TEST(RCCMainFixedCam, ZoomsInAsTheCarGetsFartherAndStopsTrackingWhenToldTo) {
  struct Case {
    float carZ;  // the first camera stands at z 20, 10 m to the side
    float fov;
  } cases[] = {{20, 60 - 40 * (2 * std::sqrt(100.0f + 3.5f * 3.5f) / 60)}, {-15, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carZ);
    Trackside t;
    t.placeCar(c.carZ);
    t.tap("c");
    t.run(6);
    ASSERT_TRUE(t.shown(0));
    EXPECT_NEAR(t.cams[0]->fieldOfView, c.fov, 0.05f);

    t.set->canTrackNow = false;
    t.frame();
    EXPECT_FALSE(t.shown(0));
    EXPECT_TRUE(t.camera->enabled());
    EXPECT_EQ(t.set->totalActiveCams, 0);
  }
}

TEST(RCCResetScene, ReleasingRReloadsTheScene) {
  testing_support::FixtureScenes scenes;
  scenes.add("Track", [](World& w) { w.createObject("Reset").addComponent<RCCResetScene>(); });
  World world;
  world.setSceneLoader(&scenes);
  ASSERT_TRUE(world.loadSceneNow("Track"));
  world.frame(kFrame);
  world.input().scripted().pressKey("r");
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_EQ(scenes.loads.size(), 1u) << "held, not yet released";
  world.input().scripted().releaseKey("r");
  world.frame(kFrame);
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"Track", "Track"}));
  world.setSceneLoader(nullptr);
}

TEST(SmoothFollow, SettlesBehindATurnedTargetAndLooksAtIt) {
  World world;
  SceneObject& target = world.createObject("Target");
  target.transform().setPosition({50, 1, 50});
  target.transform().setEulerAngles({0, 90, 0});
  SceneObject& cam = world.createObject("Camera");
  auto& follow = cam.addComponent<SmoothFollow>();
  follow.target = &target;
  for (int i = 0; i < 600; ++i) world.frame(kFrame);
  Vec3 p = cam.transform().position();
  EXPECT_NEAR(platform::distance(p, {40, 6, 50}), 0, 0.05f);
  EXPECT_GT(platform::dot(cam.transform().forward(), (Vec3{50, 1, 50} - p).normalized()), 0.9999f);
}

TEST(MouseOrbit, TheWheelZoomsWithinItsLimitsAndAWallPullsTheCameraIn) {
  World world;
  SceneObject& target = world.createObject("Target");
  SceneObject& cam = world.createObject("Camera");
  auto& orbit = cam.addComponent<MouseOrbit>();
  orbit.target = &target;
  auto& in = world.input().scripted();
  in.setAxis("Mouse ScrollWheel", -1);  // out: +5 m a frame
  for (int i = 0; i < 5; ++i) world.frame(kFrame);
  EXPECT_FLOAT_EQ(orbit.distance, orbit.distanceMax);
  in.setAxis("Mouse ScrollWheel", 1);
  for (int i = 0; i < 5; ++i) world.frame(kFrame);
  EXPECT_FLOAT_EQ(orbit.distance, orbit.distanceMin);
  in.clearAxis("Mouse ScrollWheel");

  // The mouse turns it: yaw scaled by the distance, pitch held by the limits.
  orbit.distance = 5;
  in.setAxis("Mouse X", 1);
  in.setAxis("Mouse Y", -1);
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  in.clearAxis("Mouse X");
  in.clearAxis("Mouse Y");
  EXPECT_NEAR(orbit.pitch(), orbit.yMaxLimit, 1e-3f);
  EXPECT_NEAR(orbit.yaw(), 60 * 120 * 5 * 0.02f, 0.05f);

  // A wall 3 m behind the target, between it and the camera 5 m out.
  orbit.distance = 5;
  cam.transform().setPosition({0, 0, -5});
  orbit.yMinLimit = 0;
  orbit.yMaxLimit = 0;
  SceneObject& wall = world.createObject("Wall");
  wall.transform().setPosition({0, 0, -3});
  wall.addComponent<platform::physics::BoxCollider>().size = {20, 20, 0.2f};
  for (int i = 0; i < 30; ++i) world.frame(kFrame);
  float z = cam.transform().position().z;
  EXPECT_GT(z, -2.9f) << "on the target's side of the wall";
  EXPECT_GE(orbit.distance, orbit.distanceMin);
}

TEST(MouseLook, EachAxesSettingTurnsAndTiltsWithinTheTiltLimits) {
  struct Case {
    MouseLook::RotationAxes axes;
    float yaw;   // after 10 frames of the mouse moving right and up
    float tilt;  // the pitch shown, degrees up
  } cases[] = {
      {MouseLook::RotationAxes::MouseXAndY, 30, 60},
      {MouseLook::RotationAxes::MouseX, 30, 0},
      {MouseLook::RotationAxes::MouseY, 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axes));
    World world;
    SceneObject& o = world.createObject("Head");
    auto& look = o.addComponent<MouseLook>();
    look.axes = c.axes;
    world.input().scripted().setAxis("Mouse X", 0.2f);  // 3 degrees a frame
    world.input().scripted().setAxis("Mouse Y", 1);     // 15 degrees a frame, held at 60
    for (int i = 0; i < 10; ++i) world.frame(kFrame);
    Vec3 e = o.transform().localEulerAngles();
    EXPECT_NEAR(angleDiff(e.y, c.yaw), 0, 0.01f);
    EXPECT_NEAR(angleDiff(e.x, -c.tilt), 0, 0.01f);
  }
}

TEST(MouseLook, TheAxesFieldReadsItsNames) {
  const platform::TypeInfo* type = platform::Registry::instance().find("MouseLook");
  ASSERT_NE(type, nullptr);
  const platform::FieldInfo* axes = type->findField("axes");
  ASSERT_NE(axes, nullptr);
  EXPECT_NE(axes->expected.find("MouseXAndY"), std::string::npos) << axes->expected;
  MouseLook look;
  EXPECT_TRUE(axes->set(look, platform::Value(2)));
  EXPECT_EQ(look.axes, MouseLook::RotationAxes::MouseY);
  EXPECT_FALSE(axes->set(look, platform::Value(3)));
}
