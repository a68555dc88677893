// Where trigger overlaps begin and end for boxes and spheres: touching counts, a gap of a
// centimetre does not, boxes turned against each other meet by their faces, edges and corners,
// and a sphere meets a box's corner as a box rounded by its 4 cm margin. Other shapes (a
// capsule here) meet triggers as well.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixtures.h"

using namespace physics_test;

namespace {

// The moving collider: a 2 m box, a sphere of radius 0.5 m, or an upright capsule of that
// radius, 2 m long.
enum class Mover { Box, Sphere, Capsule };

struct ShapeCase {
  const char* what;
  Mover shape;
  Vec3 turn;      // its Euler angles, degrees (boxes)
  Vec3 zoneTurn;  // the zone's Euler angles, degrees
  Vec3 position;  // its centre; the zone, a 2 m trigger box, sits at the origin
  bool meets;
};

// Sphere centre `d` metres out along the diagonal from the corner of the zone's inner box
// (0.96 m half size): it meets the rounded corner while d ≤ 0.5 + 0.04.
Vec3 offCorner(float d) {
  const float k = 0.96f + d / std::sqrt(3.0f);
  return {k, k, k};
}

const float kDiagonal = std::sqrt(2.0f);

const ShapeCase kCases[] = {
    {"faces touching", Mover::Box, {}, {}, {2.0f, 0.3f, 0}, true},
    {"faces 1 cm apart", Mover::Box, {}, {}, {2.01f, 0.3f, 0}, false},
    {"edge into a face", Mover::Box, {0, 45, 0}, {}, {1 + kDiagonal - 0.01f, 0, 0}, true},
    {"edge 1 cm off a face", Mover::Box, {0, 45, 0}, {}, {1 + kDiagonal + 0.01f, 0, 0}, false},
    // Crossed edges: only the axis across both edges separates the boxes.
    {"crossed edges overlapping", Mover::Box, {0, 45, 0}, {0, 0, 45}, {2 * kDiagonal - 0.02f, 0, 0}, true},
    {"crossed edges 2 cm apart", Mover::Box, {0, 45, 0}, {0, 0, 45}, {2 * kDiagonal + 0.02f, 0, 0}, false},
    {"corner into a face", Mover::Box, {35.26f, 45, -15}, {}, {1 + std::sqrt(3.0f) - 0.01f, 0, 0}, true},
    {"corner 1 cm off a face", Mover::Box, {35.26f, 45, -15}, {}, {1 + std::sqrt(3.0f) + 0.01f, 0, 0}, false},
    {"sphere touching a face", Mover::Sphere, {}, {}, {1.5f, 0.2f, -0.4f}, true},
    {"sphere 1 cm off a face", Mover::Sphere, {}, {}, {1.51f, 0.2f, -0.4f}, false},
    {"sphere in the rounded corner", Mover::Sphere, {}, {}, offCorner(0.53f), true},
    {"sphere off the rounded corner", Mover::Sphere, {}, {}, offCorner(0.55f), false},
    {"sphere off a turned zone's edge", Mover::Sphere, {}, {0, 45, 0}, {kDiagonal + 0.52f, 0, 0}, false},
    {"sphere on a turned zone's edge", Mover::Sphere, {}, {0, 45, 0}, {kDiagonal + 0.48f, 0, 0}, true},
    {"capsule into a face", Mover::Capsule, {}, {}, {1.45f, 0.5f, 0}, true},
    {"capsule 5 cm off a face", Mover::Capsule, {}, {}, {1.55f, 0.5f, 0}, false},
};

}  // namespace

TEST(TriggerShapes, OverlapsBeginAtTouchingForEveryFaceEdgeAndCorner) {
  for (const ShapeCase& c : kCases) {
    World w;
    CallLog* zone;
    {
      World::BuildScope scope(w);
      SceneObject& z = w.createObject("Zone");
      z.transform().setRotation(Quat::euler(c.zoneTurn));
      auto& box = z.addComponent<BoxCollider>();
      box.size = {2, 2, 2};
      box.isTrigger = true;
      zone = &z.addComponent<CallLog>();
      SceneObject& o = w.createObject("Mover");
      o.transform().setPosition(c.position);
      o.transform().setRotation(Quat::euler(c.turn));
      o.addComponent<Rigidbody>().isKinematic = true;
      if (c.shape == Mover::Sphere) {
        o.addComponent<SphereCollider>().radius = 0.5f;
      } else if (c.shape == Mover::Capsule) {
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 2;
      } else {
        o.addComponent<BoxCollider>().size = {2, 2, 2};
      }
    }
    runSteps(w, 2);
    EXPECT_EQ(zone->count("enter:Mover"), c.meets ? 1 : 0) << c.what;
    EXPECT_EQ(zone->count("stay:Mover"), c.meets ? 1 : 0) << c.what;
  }
}
