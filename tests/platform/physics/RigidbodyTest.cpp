#include <gtest/gtest.h>

#include "platform/physics/ForceMode.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixtures.h"

using namespace physics_test;

namespace {

Rigidbody& makeBox(World& w, Vec3 pos, float mass = 1, const char* name = "Box") {
  World::BuildScope scope(w);
  SceneObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  auto& rb = o.addComponent<Rigidbody>();
  rb.mass = mass;
  rb.angularDrag = 0;
  o.addComponent<BoxCollider>();
  return rb;
}

}  // namespace

// Bullet integrates semi-implicitly: after n steps of dt, v = −g·n·dt and the drop is
// g·dt²·n(n+1)/2. Measured: after 50 steps y = 94.9969 (drop 5.0031 m; ½gt² = 4.905 m), v = −9.8100 m/s.
TEST(Rigidbody, FallsAsGravityPredicts) {
  World w;
  Rigidbody& rb = makeBox(w, {0, 100, 0});
  stepTo(w, 50);
  const float g = 9.81f, dt = 0.02f, n = 50;
  EXPECT_NEAR(rb.transform().position().y, 100 - g * dt * dt * n * (n + 1) / 2, 1e-3f);
  EXPECT_NEAR(rb.velocity.y, -g * n * dt, 1e-3f);
  EXPECT_NEAR(100 - rb.transform().position().y, 0.5f * g * 1 * 1, 0.025f * 4.905f);
  EXPECT_FLOAT_EQ(rb.transform().position().x, 0);
}

// Each case: one step after adding (10, 0, 0) to a 2 kg body without gravity.
TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one step
  } cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
               {ForceMode::Acceleration, 10 * 0.02f},
               {ForceMode::Impulse, 10 / 2.0f},
               {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    World w;
    Rigidbody& rb = makeBox(w, {0, 0, 0}, 2);
    rb.useGravity = false;
    rb.addForce({10, 0, 0}, c.mode);
    runSteps(w, 1);
    EXPECT_NEAR(rb.velocity.x, c.expected, 1e-5f) << int(c.mode);
    runSteps(w, 1);
    EXPECT_NEAR(rb.velocity.x, c.expected, 1e-5f) << "forces last one step only";
  }
}

// v ← v·(1 − d·dt) per step: 10 m/s with drag 1 reads 9.8 after one step, 10·0.98^10 after ten;
// a drag above 1/dt stops the body instead of reversing it.
TEST(Rigidbody, DragScalesVelocityEachStep) {
  World w;
  Rigidbody& rb = makeBox(w, {0, 0, 0});
  rb.useGravity = false;
  rb.drag = 1;
  rb.velocity = {10, 0, 0};
  runSteps(w, 1);
  EXPECT_NEAR(rb.velocity.x, 9.8f, 1e-4f);
  runSteps(w, 9);
  EXPECT_NEAR(rb.velocity.x, 10 * std::pow(0.98f, 10.0f), 1e-3f);
  rb.drag = 80;
  runSteps(w, 1);
  EXPECT_EQ(rb.velocity.x, 0);
}

// Frozen while falling: the pose stays bit for bit and the velocity reads zero; released, it
// starts from rest (−g·dt after one step), not with the speed it had when frozen.
TEST(Rigidbody, KinematicFreezeKeepsPoseAndReleaseCarriesNoVelocity) {
  World w;
  Rigidbody& rb = makeBox(w, {0, 50, 0});
  rb.velocity = {3, 0, 0};
  rb.angularVelocity = {0, 2, 0};
  stepTo(w, 25);
  ASSERT_LT(rb.velocity.y, -4);
  rb.isKinematic = true;
  runSteps(w, 1);
  const Vec3 frozenAt = rb.transform().position();
  const Quat frozenRot = rb.transform().rotation();
  runSteps(w, 100);
  EXPECT_EQ(rb.transform().position(), frozenAt);
  EXPECT_EQ(rb.transform().rotation(), frozenRot);
  EXPECT_EQ(rb.velocity, Vec3{});
  rb.isKinematic = false;
  runSteps(w, 1);
  EXPECT_NEAR(rb.velocity.y, -9.81f * 0.02f, 1e-5f);
  EXPECT_NEAR(rb.velocity.x, 0, 1e-6f);
  EXPECT_NEAR(rb.angularVelocity.length(), 0, 1e-6f);
  EXPECT_NEAR(rb.transform().position().x, frozenAt.x, 1e-5f);
}

// A kinematic body follows its transform and pushes a dynamic one; it falls for nobody.
TEST(Rigidbody, KinematicFollowsTransformAndPushesDynamic) {
  World w;
  makeGround(w);
  Rigidbody& pusher = makeBox(w, {0, 0.5f, 0}, 1, "Pusher");
  pusher.isKinematic = true;
  Rigidbody& crate = makeBox(w, {1.5f, 0.5f, 0}, 1, "Crate");
  runSteps(w, 10);
  for (int i = 0; i < 50; ++i) {
    pusher.transform().setPosition({0.04f * float(i), 0.5f, 0});
    runSteps(w, 1);
  }
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f);
  EXPECT_NEAR(pusher.velocity.x, 2.0f, 1e-3f) << "velocity implied by the motion";
  EXPECT_GT(crate.transform().position().x, 2.4f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

// Colliders on children join the nearest body above; moving the centre of mass leaves the
// object where it is; a body without its Rigidbody leaves its colliders static.
TEST(Rigidbody, ChildCollidersFormOneBodyAndCentreOfMassKeepsPose) {
  World w;
  makeGround(w);
  SceneObject* root;
  SphereCollider* ball;
  {
    World::BuildScope scope(w);
    root = &w.createObject("Dumbbell");
    root->transform().setPosition({0, 3, 0});
    root->addComponent<Rigidbody>().mass = 4;
    for (float x : {-1.0f, 1.0f}) {
      SceneObject& end = w.createObject("End", &root->transform());
      end.transform().setLocalPosition({x, 0, 0});
      ball = &end.addComponent<SphereCollider>();
      ball->radius = 0.5f;
    }
  }
  auto* rb = root->getComponent<Rigidbody>();
  EXPECT_EQ(ball->attachedRigidbody(), rb);
  rb->centerOfMass = {0.5f, 0, 0};
  runSteps(w, 1);
  EXPECT_NEAR(root->transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-5f);
  runSeconds(w, 3);
  // Resting on both balls: the root sits at the balls' radius.
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);
  w.destroy(*rb);
  w.frame(1.0f / 60);
  EXPECT_EQ(ball->attachedRigidbody(), nullptr);
  EXPECT_TRUE(ball->takingPart());
}

// Velocity written by game code between steps is taken at the next step.
TEST(Rigidbody, WrittenVelocityIsTaken) {
  World w;
  Rigidbody& rb = makeBox(w, {0, 0, 0});
  rb.useGravity = false;
  runSteps(w, 1);
  rb.velocity = {0, 0, 5};
  runSteps(w, 50);
  EXPECT_NEAR(rb.transform().position().z, 5, 1e-3f);
  EXPECT_NEAR(rb.velocity.z, 5, 1e-5f);
}
