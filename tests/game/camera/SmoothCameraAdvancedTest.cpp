// The smooth camera rig: which rig is the single instance, focusing on a target, following it
// in the target's own space, and its place as the sixth view of the camera cycle in free ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/camera/CachedObject.h"
#include "game/camera/SmoothCameraAdvanced.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/camera/CameraRig.h"

using game::camera::CachedObject;
using game::camera::LimitedFloat;
using game::camera::MovementType;
using game::camera::SmoothCameraAdvanced;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).length() < eps; }

// Which rig Instance gives, in order: the one known; else the first in the scene, enabled or
// not, on an active object; else a new one on the main camera; else none.
TEST(SmoothCameraAdvanced, TheSingleInstanceIsTheKnownOneThenTheSceneFirstThenANewOneOnTheMainCamera) {
  platform::World world;
  EXPECT_EQ(SmoothCameraAdvanced::Instance(world), nullptr) << "no rig and no main camera";

  SceneObject& hidden = world.createObject("Hidden");
  hidden.addComponent<SmoothCameraAdvanced>();
  hidden.setActive(false);
  SceneObject& first = world.createObject("First");
  auto& firstRig = first.addComponent<SmoothCameraAdvanced>();
  firstRig.setEnabled(false);
  SceneObject& second = world.createObject("Second");
  auto& secondRig = second.addComponent<SmoothCameraAdvanced>();
  EXPECT_EQ(SmoothCameraAdvanced::Instance(world), &firstRig) << "scene order, a disabled rig counts";

  // Known now: a rig earlier in the scene does not take its place.
  SceneObject& earlier = world.createObject("Earlier");
  earlier.transform().setSiblingIndex(0);
  earlier.addComponent<SmoothCameraAdvanced>();
  EXPECT_EQ(SmoothCameraAdvanced::Instance(world), &firstRig);
  EXPECT_EQ(secondRig.Distance(), firstRig.distance) << "the accessors read the instance";
  secondRig.PanX().setCurrent(0.5f);
  EXPECT_FLOAT_EQ(firstRig.panX.current(), 0.5f);

  world.destroyImmediate(first);
  EXPECT_FALSE(SmoothCameraAdvanced::instance) << "a destroyed instance is forgotten";
  EXPECT_EQ(SmoothCameraAdvanced::Instance(world), earlier.getComponent<SmoothCameraAdvanced>());

  world.destroyImmediate(earlier);
  world.destroyImmediate(second);
  SceneObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<platform::render::Camera>();
  SmoothCameraAdvanced* made = SmoothCameraAdvanced::Instance(world);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&made->object(), &cam) << "added to the main camera";
  EXPECT_EQ(SmoothCameraAdvanced::Instance(world), made);
}

struct Follow {
  platform::World world;
  SceneObject* car = nullptr;
  SceneObject* cam = nullptr;
  SmoothCameraAdvanced* rig = nullptr;
  Follow() {
    car = &world.createObject("Car");
    car->transform().setPosition({10, 0, -5});
    car->transform().setEulerAngles({0, 90, 0});  // facing +x: behind is −x
    cam = &world.createObject("Camera");
    rig = &cam->addComponent<SmoothCameraAdvanced>();
    rig->bumper.collisionType = game::camera::CollisionType::None;
  }
  /// Gives the car a CachedObject and a 2 m tall drawn box on its child "Root".
  void sized(float tall) {
    car->addComponent<CachedObject>();
    SceneObject& root = world.createObject("Root", &car->transform());
    auto& filter = root.addComponent<platform::render::MeshFilter>();
    filter.shape = platform::render::MeshShape::Box;
    filter.size = {2, tall, 5};
    filter.rebuild();
    root.addComponent<platform::render::MeshRenderer>();
  }
};

TEST(SmoothCameraAdvanced, FocusOnSizesTheViewOnlyForATargetWithACachedObject) {
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "with a CachedObject" : "without");
    Follow f;
    if (cached) f.sized(2);
    SceneObject& old = f.world.createObject("Old");
    f.rig->SetTarget(&old);
    f.rig->lookAtOffset = {1, 2, 3};
    f.rig->distance = LimitedFloat(7, 4, 9);
    f.rig->height = LimitedFloat(3, 1, 5);
    f.rig->panX = LimitedFloat(0.5f, -1, 1);
    f.rig->panY = LimitedFloat(1, 0, 2);
    f.rig->FocusOn(f.car);
    EXPECT_EQ(f.rig->target.get(), f.car);
    auto& ignores = f.rig->bumper.ourIgnores;
    EXPECT_EQ(std::count(ignores.begin(), ignores.end(), platform::ObjectRef(f.car)), 1);
    EXPECT_EQ(std::count(ignores.begin(), ignores.end(), platform::ObjectRef(&old)), 0) << "the old target";
    if (!cached) {
      EXPECT_EQ(f.rig->lookAtOffset, (Vec3{1, 2, 3}));
      EXPECT_EQ(f.rig->distance, LimitedFloat(7, 4, 9));
      EXPECT_EQ(f.rig->height, LimitedFloat(3, 1, 5));
      EXPECT_EQ(f.rig->panX, LimitedFloat(0.5f, -1, 1));
      EXPECT_EQ(f.rig->panY, LimitedFloat(1, 0, 2));
    } else {
      EXPECT_TRUE(near(f.rig->lookAtOffset, {0, 2, 0}));
      EXPECT_FLOAT_EQ(f.rig->height.current(), 2.5f);
      EXPECT_FLOAT_EQ(f.rig->distance.current(), 4) << "2 + 1 = 3, held at the bottom of [4, 9]";
      EXPECT_FLOAT_EQ(f.rig->panX.current(), 0);
      EXPECT_FLOAT_EQ(f.rig->panY.current(), 0);
    }
  }
}

// Instant movement: the camera stands at the target's own point (panX, height, −distance) and
// looks at lookAtOffset + (panX, panY, 0) in the target's space.
TEST(SmoothCameraAdvanced, TheCameraStandsBehindTheTargetInItsOwnSpaceAndLooksAtTheLookPoint) {
  Follow f;
  f.rig->translationType = MovementType::Instant;
  f.rig->rotationType = MovementType::Instant;
  f.rig->distance = {6, 1, 10};
  f.rig->height = {2, 1, 5};
  f.rig->panX = {0.5f, -1, 1};
  f.rig->panY = {1, 0, 2};
  f.rig->lookAtOffset = {0, 1, 0};
  f.rig->SetTarget(f.car);
  f.world.frame(kFrame);
  const platform::Transform& car = f.car->transform();
  const platform::Transform& cam = f.cam->transform();
  EXPECT_TRUE(near(cam.position(), car.transformPoint({0.5f, 2, -6})));
  Vec3 look = car.transformPoint({0.5f, 2, 0});
  EXPECT_TRUE(near(cam.forward(), (look - cam.position()).normalized()));
  EXPECT_GT(cam.up().y, 0.9f);
  EXPECT_TRUE(near(f.rig->RuntimeOffset(), {0.5f, 1, 0}));
}

// Eased movement closes in on the wanted pose frame by frame; where the camera already stands at
// the wanted point, its turn is left as it is.
TEST(SmoothCameraAdvanced, EasedMovementClosesInAndAWantedPointReachedLeavesTheTurnAlone) {
  for (MovementType type : {MovementType::LinearInterpolation, MovementType::SphericalLinearInterpolation}) {
    SCOPED_TRACE(static_cast<int>(type));
    Follow f;
    f.rig->translationType = type;
    f.rig->rotationType = type;
    f.rig->SetTarget(f.car);
    Vec3 wanted = f.car->transform().transformPoint({0, 1, -3});
    f.cam->transform().setPosition(wanted + Vec3{0, 20, 0});
    float before = (f.cam->transform().position() - wanted).length();
    f.world.frame(kFrame);
    float after = (f.cam->transform().position() - wanted).length();
    EXPECT_LT(after, before * 0.95f);
    EXPECT_GT(after, before * 0.8f) << "a step of about dt · damping, not a jump";
    for (int i = 0; i < 240; ++i) f.world.frame(kFrame);
    EXPECT_TRUE(near(f.cam->transform().position(), wanted, 0.01f));
  }
  Follow f;
  f.rig->SetTarget(f.car);
  f.cam->transform().setPosition(f.car->transform().transformPoint({0, 1, -3}));
  platform::Quat askew = platform::Quat::euler(30, 200, 10);
  f.cam->transform().setRotation(askew);
  f.world.frame(kFrame);
  EXPECT_LT(platform::angleBetween(f.cam->transform().rotation(), askew), 1e-3f);
}

// Free ride's camera carries the rig: it is the sixth view, after the bonnet, and runs (and
// takes the wheel and the arrow keys) only while shown. The levels' camera has no rig and keeps
// five views.
TEST(SmoothCameraAdvanced, OnTheCycledCameraItIsTheSixthViewAndActsOnlyWhileShown) {
  using camera_test::CameraRig;
  CameraRig level;
  for (int i = 0; i < 5; ++i) level.manager->ChangeCamera();
  EXPECT_EQ(level.manager->cameraChangeCount, 0) << "five views without a rig";

  CameraRig free;
  auto& rig = free.camObject->addComponent<SmoothCameraAdvanced>();
  rig.Reset();
  rig.SetTarget(free.car);
  free.frame();
  // The rig was added after the manager started: start it again as a scene start would.
  free.manager->start();
  ASSERT_EQ(free.manager->smoothRig.get(), &rig);
  EXPECT_FALSE(rig.enabled()) << "waits for its view";

  auto& in = free.world.input().scripted();
  in.setAxis("Mouse ScrollWheel", -0.1f);
  free.frames(10);
  EXPECT_FLOAT_EQ(rig.distance.current(), 3) << "the wheel does nothing while another view is shown";

  const std::vector<int> expected = {1, 2, 3, 4, 5, 0};
  for (int view : expected) {
    SCOPED_TRACE(view);
    free.manager->ChangeCamera();
    free.frame();
    EXPECT_EQ(free.manager->cameraChangeCount, view);
    EXPECT_EQ(rig.enabled(), view == 5);
    if (view == 5) {
      EXPECT_EQ(free.camObject->transform().parent(), nullptr) << "off the car";
      EXPECT_FALSE(free.follow->enabled());
      float d = rig.distance.current();
      free.frames(5);
      EXPECT_GT(rig.distance.current(), d) << "the wheel moves it while shown";
      free.frames(120);
      Vec3 offset = free.camObject->transform().position() - free.car->transform().position();
      EXPECT_LT(platform::dot(offset, free.car->transform().forward()), 0) << "behind the car";
    }
  }
  EXPECT_TRUE(free.follow->enabled()) << "back to the chase";
}

}  // namespace
