#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixtures.h"

using namespace physics_test;

namespace {

BoxCollider& box(World& w, const char* name, Vec3 pos, bool trigger = false, int layer = 0) {
  World::BuildScope scope(w);
  SceneObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  auto& b = o.addComponent<BoxCollider>();
  b.isTrigger = trigger;
  b.layer = layer;
  return b;
}

}  // namespace

// Boxes of 1 m along +x at 5 (trigger), 10 and 20: the ray meets the near face of the one at 10.
TEST(Raycast, FirstSolidHitSkipsTriggers) {
  World w;
  box(w, "Trigger", {5, 0, 0}, true);
  box(w, "Near", {10, 0, 0});
  box(w, "Far", {20, 0, 0});
  RaycastHit hit;
  PhysicsWorld& pw = physicsOf(w);
  ASSERT_TRUE(pw.raycast({0, 0, 0}, {2, 0, 0}, 100, hit));
  EXPECT_EQ(hit.object()->name(), "Near");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_FALSE(pw.raycast({0, 0, 0}, {1, 0, 0}, 9, hit)) << "too short";
  EXPECT_FALSE(pw.raycast({0, 0, 0}, {-1, 0, 0}, 100, hit));
  auto all = pw.raycastAll({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object()->name(), "Near");
  EXPECT_EQ(all[1].object()->name(), "Far");
  ASSERT_TRUE(pw.linecast({30, 0, 0}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.object()->name(), "Far");
  EXPECT_NEAR(hit.point.x, 20.5f, 1e-3f);
}

// A ray that starts inside a collider does not hit it; layers outside the mask are skipped.
TEST(Raycast, IgnoresContainingColliderAndMaskedLayers) {
  World w;
  box(w, "Around", {0, 0, 0});
  box(w, "Wall", {10, 0, 0}, false, 3);
  box(w, "Back", {20, 0, 0});
  RaycastHit hit;
  PhysicsWorld& pw = physicsOf(w);
  ASSERT_TRUE(pw.raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
  EXPECT_EQ(hit.object()->name(), "Wall");
  ASSERT_TRUE(pw.raycast({0, 0, 0}, {1, 0, 0}, 100, hit, ~(1 << 3)));
  EXPECT_EQ(hit.object()->name(), "Back");
  EXPECT_EQ(pw.raycastAll({0, 0, 0}, {1, 0, 0}, 100).size(), 2u);
}

// Rays hit a moving body where the last step left it, a child collider reports itself, and a
// ground mesh is hit from above only.
TEST(Raycast, BodiesAndMeshes) {
  World w;
  SceneObject* ground;
  {
    World::BuildScope scope(w);
    ground = &w.createObject("Plane");
    auto& m = ground->addComponent<MeshCollider>();
    m.planeSize = {100, 100};
    m.planeDivisions = 4;
  }
  RaycastHit hit;
  PhysicsWorld& pw = physicsOf(w);
  ASSERT_TRUE(pw.raycast({3, 10, 7}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.object(), ground);
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_FALSE(pw.raycast({3, -10, 7}, {0, 1, 0}, 100, hit)) << "back face";
  SceneObject* child;
  {
    World::BuildScope scope(w);
    SceneObject& root = w.createObject("Mover");
    root.transform().setPosition({0, 5, 0});
    auto& rb = root.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = {1, 0, 0};
    child = &w.createObject("Part", &root.transform());
    child->transform().setLocalPosition({0, 0, 2});
    child->addComponent<SphereCollider>();
  }
  runSteps(w, 50);
  ASSERT_TRUE(pw.raycast({1, 20, 2}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.object(), child);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
  EXPECT_TRUE(child->getComponent<SphereCollider>()->containsPoint({1, 5, 2}));
  EXPECT_FALSE(child->getComponent<SphereCollider>()->containsPoint({0, 5, 2}));
}

// A static collider that moves (a gate swinging, a marker carried by game code) is followed:
// within 8 steps of its first move, then every step while it keeps moving.
TEST(Raycast, MovedStaticColliderIsFollowed) {
  World w;
  BoxCollider& wall = box(w, "Wall", {10, 0, 0});
  runSteps(w, 60);
  PhysicsWorld& pw = physicsOf(w);
  RaycastHit hit;
  wall.transform().setPosition({5, 0, 0});
  runSteps(w, 8);
  ASSERT_TRUE(pw.raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  wall.transform().setPosition({7, 0, 0});
  runSteps(w, 1);
  ASSERT_TRUE(pw.raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  wall.size = {3, 1, 1};
  runSteps(w, 1);
  ASSERT_TRUE(pw.raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}
