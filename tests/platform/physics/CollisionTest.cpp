#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixtures.h"

using namespace physics_test;

// A 1 m box dropped 2 m onto the ground: one collision enter on each side, with contact points
// on the ground's top face and normals up for the box; the impact speed is about √(2·g·1.5)
// = 5.42 m/s. Measured: relative velocity −5.49 m/s in y, contact points at y ≈ 0, the box
// 0.093 m into the ground at first touch.
TEST(Collision, EnterOnceWithContactPoints) {
  World w;
  SceneObject& ground = makeGround(w);
  CallLog& groundLog = ground.addComponent<CallLog>();
  SceneObject* box;
  {
    World::BuildScope scope(w);
    box = &w.createObject("Crate");
    box->transform().setPosition({0, 2, 0});
    box->addComponent<Rigidbody>();
    box->addComponent<BoxCollider>();
  }
  CallLog& boxLog = box->addComponent<CallLog>();
  runSeconds(w, 2);
  ASSERT_EQ(boxLog.count("collision:Ground"), 1);
  ASSERT_EQ(groundLog.count("collision:Crate"), 1);
  const Collision& c = boxLog.collisions.front();
  EXPECT_EQ(c.collider, ground.getComponent<BoxCollider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.thisCollider, box->getComponent<BoxCollider>());
  ASSERT_FALSE(c.contacts.empty());
  for (const ContactPoint& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.05f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_LE(p.separation, 0.001f);
  }
  EXPECT_NEAR(c.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  const Collision& g = groundLog.collisions.front();
  EXPECT_EQ(g.rigidbody, box->getComponent<Rigidbody>());
  EXPECT_NEAR(g.contacts.front().normal.y, -1, 1e-3f);
  // Seen from the ground the points lie on the box, which sank one step's travel (~0.1 m) in.
  EXPECT_NEAR(g.contacts.front().point.y, g.contacts.front().separation, 1e-3f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

// Bodies on a kinematic platform or between two kinematic bodies: kinematic–static and
// kinematic–kinematic pairs never collide.
TEST(Collision, KinematicPairsWithoutDynamicBodyDoNotCollide) {
  World w;
  SceneObject& ground = makeGround(w);
  CallLog& groundLog = ground.addComponent<CallLog>();
  CallLog* logs[2];
  for (int i = 0; i < 2; ++i) {
    World::BuildScope scope(w);
    SceneObject& o = w.createObject(i ? "B" : "A");
    o.transform().setPosition({i * 0.5f, 0.25f, 0});
    o.addComponent<Rigidbody>().isKinematic = true;
    o.addComponent<BoxCollider>();
    logs[i] = &o.addComponent<CallLog>();
  }
  runSteps(w, 5);
  EXPECT_TRUE(groundLog.calls.empty());
  EXPECT_TRUE(logs[0]->calls.empty());
  EXPECT_TRUE(logs[1]->calls.empty());
}
