// The smooth camera rig's bumper and its trigger volume: what stands behind the target pulls
// the camera in to the hit point's x and z with its height easing from a little above the hit,
// and the car's own bodywork never counts as an obstacle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/CameraBumper.h"
#include "game/camera/DetectionTrigger.h"
#include "game/camera/SmoothCameraAdvanced.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using game::camera::CameraBumper;
using game::camera::ColliderEnumType;
using game::camera::CollisionType;
using game::camera::DetectionTrigger;
using game::camera::MovementType;
using game::camera::SmoothCameraAdvanced;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).length() < eps; }

// A car turned to face +x (so "behind" is −x: the target's own axes are used, not the world's)
// with a body 6 m long on a kinematic rigid body, and walls placed in its space.
struct Street {
  platform::World world;
  SceneObject* car = nullptr;
  SceneObject* camera = nullptr;

  Street() {
    platform::setLogToStderr(false);
    platform::World::BuildScope scope(world);
    car = &world.createObject("Car");
    car->transform().setPosition({20, 0, 30});
    car->transform().setEulerAngles({0, 90, 0});
    auto& body = car->addComponent<platform::physics::Rigidbody>();
    body.isKinematic = true;
    SceneObject& shell = world.createObject("Body", &car->transform());
    shell.transform().setLocalPosition({0, 0.8f, 0});
    shell.addComponent<platform::physics::BoxCollider>().size = {2, 1.2f, 6};
    camera = &world.createObject("Camera");
  }
  ~Street() { platform::setLogToStderr(true); }

  /// A wall across the car's back whose near face is `metres` behind the car's origin.
  SceneObject& wallBehind(float metres) {
    // Built whole before it joins the physics, as a scene's wall is.
    platform::World::BuildScope scope(world);
    SceneObject& w = world.createObject("Wall");
    w.transform().setRotation(car->transform().rotation());
    w.transform().setPosition(car->transform().transformPoint({0, 2, -(metres + 0.5f)}));
    w.addComponent<platform::physics::BoxCollider>().size = {12, 4, 1};
    return w;
  }
  Vec3 behind(float metres, float up) const { return car->transform().transformPoint({0, up, -metres}); }
  void steps(int n) {
    auto& physics = platform::physics::PhysicsWorld::of(world);
    int64_t until = physics.stepCount() + n;
    while (physics.stepCount() < until) world.frame(kFrame);
  }
};

// Ray-cast mode, one call: where the camera is sent for a wanted point 6 m back and 3 m up.
TEST(CameraBumper, AnObstacleOnTheRayPlacesTheCameraAtTheHitWithItsHeightEasing) {
  struct Case {
    const char* what;
    CollisionType mode;
    Vec3 offset;   // where the ray starts, in the car's space
    float length;  // the ray
    float wall;    // near face of a wall behind the car's origin; 0: none
    bool pulledIn;
    Vec3 hitLocal;  // the hit point, in the car's space
  };
  const std::vector<Case> cases = {
      {"a wall 1 m behind the ray's start",
       CollisionType::Raycast,
       {0, 1, -3.5f},
       2.5f,
       4.5f,
       true,
       {0, 1, -4.5f}},
      {"a wall out of the ray's reach", CollisionType::Raycast, {0, 1, -3.5f}, 2.5f, 6.5f, false, {}},
      {"nothing but the car's own body on the ray", CollisionType::Raycast, {0, 1, 5}, 9, 0, false, {}},
      {"a wall behind the car's own body", CollisionType::Raycast, {0, 1, 5}, 12, 4, true, {0, 1, -4}},
      {"no obstacle avoidance", CollisionType::None, {0, 1, -3.5f}, 2.5f, 4.5f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Street s;
    if (c.wall > 0) s.wallBehind(c.wall);
    CameraBumper bumper;
    bumper.collisionType = c.mode;
    bumper.offset = c.offset;
    bumper.distanceCheck = c.length;
    Vec3 wanted = s.behind(6, 3);
    const float t = 0.1f;
    Vec3 placed = bumper.UpdatePosition(s.car->transform(), s.camera->transform(), wanted, t);
    if (!c.pulledIn) {
      EXPECT_TRUE(near(placed, wanted));
      continue;
    }
    Vec3 hit = s.car->transform().transformPoint(c.hitLocal);
    EXPECT_NEAR(placed.x, hit.x, 1e-3f);
    EXPECT_NEAR(placed.z, hit.z, 1e-3f);
    // From the hit's height + 1 toward the wanted height by t.
    EXPECT_NEAR(placed.y, (hit.y + 1) + (wanted.y - (hit.y + 1)) * t, 1e-3f);
  }
}

// The whole rig against a wall: the camera stands at the hit point, just over hit height + 1,
// not at its wanted place inside the building.
TEST(CameraBumper, TheRigKeepsItsCameraOutOfTheWallBehindTheCar) {
  Street s;
  s.wallBehind(4.5f);
  auto& rig = s.camera->addComponent<SmoothCameraAdvanced>();
  rig.translationType = MovementType::Instant;
  rig.distance = {8, 1, 10};
  rig.height = {3, 1, 5};
  rig.bumper.offset = {0, 1, -3.5f};
  rig.bumper.distanceCheck = 2.5f;
  rig.SetTarget(s.car);
  s.world.frame(kFrame);
  Vec3 cam = s.camera->transform().position();
  Vec3 hit = s.behind(4.5f, 1);
  EXPECT_NEAR(cam.x, hit.x, 1e-3f);
  EXPECT_NEAR(cam.z, hit.z, 1e-3f);
  float t = kFrame * rig.damping;
  EXPECT_NEAR(cam.y, (hit.y + 1) + (3 - (hit.y + 1)) * t, 1e-3f);
  // It still looks at the car.
  EXPECT_GT(platform::dot(s.camera->transform().forward(), s.car->transform().position() - cam), 0);
}

// Collider mode: a volume a metre behind the car (made on first use) trips on a wall there, not
// on the car's own body, which the ignores name through the car.
TEST(CameraBumper, TheColliderModeTripsOnAWallAndNotOnTheCarItself) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "wall" : "open street");
    Street s;
    if (wall) s.wallBehind(1.2f);
    CameraBumper bumper;
    bumper.collisionType = CollisionType::Collider;
    bumper.offset = {0, 1, -0.5f};
    bumper.ignore(s.car);
    EXPECT_FALSE(bumper.IsBumperHit(s.car->transform(), s.camera->transform())) << "nothing known inside yet";
    SceneObject* volume = bumper.ourBumper.get();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->name(), "Bumper");
    EXPECT_TRUE(near(volume->transform().position(),
                     s.car->transform().position() + Vec3{0, 1, -0.5f} - s.car->transform().forward()));
    s.steps(2);
    Vec3 wanted = s.behind(6, 3);
    Vec3 placed = bumper.UpdatePosition(s.car->transform(), s.camera->transform(), wanted, 0);
    EXPECT_EQ(bumper.IsBumperHit(s.car->transform(), s.camera->transform()), wall);
    if (wall) {
      // Pulled in to the volume's place, from newCameraHeight over it (t = 0).
      Vec3 at = volume->transform().position();
      EXPECT_TRUE(near(placed, at + Vec3{0, 1, 0}));
    } else {
      EXPECT_TRUE(near(placed, wanted));
    }
  }
}

TEST(DetectionTrigger, TakesOrAddsAColliderOfItsKindAndMarksItATrigger) {
  struct Case {
    ColliderEnumType type;
    bool meshAlready;
    bool has;
  };
  const std::vector<Case> cases = {
      {ColliderEnumType::Box, false, true},    {ColliderEnumType::Capsule, false, true},
      {ColliderEnumType::Sphere, false, true}, {ColliderEnumType::Wheel, false, false},
      {ColliderEnumType::Mesh, false, false},  {ColliderEnumType::Mesh, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    platform::setLogToStderr(false);
    platform::LogCapture log;
    platform::World world;
    SceneObject* o = nullptr;
    DetectionTrigger* trigger = nullptr;
    {
      platform::World::BuildScope scope(world);
      o = &world.createObject("Volume");
      if (c.meshAlready) o->addComponent<platform::physics::MeshCollider>().planeSize = {2, 2};
      trigger = &o->addComponent<DetectionTrigger>();
      trigger->colliderType = c.type;
    }
    platform::physics::Collider* collider = trigger->ourCollider.get();
    EXPECT_EQ(collider != nullptr, c.has);
    EXPECT_EQ(log.contains(platform::LogLevel::Error, "Trigger Item Has No Collider"), !c.has);
    if (collider) {
      EXPECT_TRUE(collider->isTrigger);
      EXPECT_EQ(&collider->object(), o);
      EXPECT_EQ(o->getComponents<platform::physics::Collider>().size(), 1u) << "one collider, taken or added";
    }
    platform::setLogToStderr(true);
  }
}

// What enters is logged as "<instance number> <name>" and kept until it leaves; only what is
// not ignored (nor part of something ignored) trips it.
TEST(DetectionTrigger, KeepsWhatIsInsideAndTripsOnWhatIsNotIgnored) {
  platform::setLogToStderr(false);
  platform::LogCapture log;
  platform::World world;
  SceneObject& volume = world.createObject("Volume");
  volume.addComponent<platform::physics::Rigidbody>().isKinematic = true;
  auto& trigger = volume.addComponent<DetectionTrigger>();
  trigger.colliderType = ColliderEnumType::Box;
  SceneObject& car = world.createObject("Car");
  SceneObject& body = world.createObject("Body", &car.transform());
  body.addComponent<platform::physics::BoxCollider>();
  trigger.ourIgnores = {&car};
  auto steps = [&](int n) {
    auto& physics = platform::physics::PhysicsWorld::of(world);
    int64_t until = physics.stepCount() + n;
    while (physics.stepCount() < until) world.frame(kFrame);
  };
  steps(2);
  const int number = DetectionTrigger::instanceNumber(body);
  EXPECT_TRUE(log.contains(platform::LogLevel::Info, std::to_string(number) + " Body"));
  ASSERT_EQ(trigger.ourColliders.count(number), 1u);
  EXPECT_EQ(trigger.ourColliders[number].get(), &body);
  EXPECT_FALSE(trigger.IsTripped()) << "the ignored car's own body";

  SceneObject& post = world.createObject("Post");
  post.addComponent<platform::physics::BoxCollider>();
  steps(2);
  EXPECT_TRUE(trigger.IsTripped());
  post.transform().setPosition({10, 0, 0});
  steps(2);
  EXPECT_EQ(trigger.ourColliders.count(DetectionTrigger::instanceNumber(post)), 0u) << "left";
  EXPECT_FALSE(trigger.IsTripped());
  platform::setLogToStderr(true);
}

}  // namespace
