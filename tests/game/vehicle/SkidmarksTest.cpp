#include <gtest/gtest.h>

#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/WheelSkidmarks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshFilter.h"
#include "support/FixtureScenes.h"

using game::vehicle::Skidmarks;
using platform::Vec3;
using platform::World;
using platform::render::MeshData;
using platform::render::Vec4;

namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr float kHalfWidth = 0.275f * 0.5f;

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The scene's skid-mark object: a mesh filter and the marks, placed away from the origin.
struct SkidmarkMesh : ::testing::Test {
  World world;
  Skidmarks* marks = nullptr;
  void SetUp() override {
    platform::SceneObject& o = world.createObject("Skidmarks");
    o.transform().setPosition({5, 1, 2});
    o.addComponent<platform::render::MeshFilter>();
    marks = &o.addComponent<Skidmarks>();
    frame();
  }
  void frame() { world.frame(1.0f / 60); }
  const MeshData& mesh() const { return *marks->mesh(); }
  size_t quads() const { return mesh().vertices.size() / 4; }
  /// A straight strip along +z from mark `from` on, `count` marks 1 m apart; returns the last.
  int strip(int count, int last = -1, float z0 = 0) {
    for (int i = 0; i < count; ++i)
      last = marks->AddSkidMark({0, 0, z0 + static_cast<float>(i)}, kUp, 0.5f, last);
    return last;
  }
};

TEST_F(SkidmarkMesh, SitsAtTheOriginWithAMeshOfItsOwn) {
  EXPECT_EQ(marks->object().transform().position(), Vec3::zero());
  ASSERT_NE(marks->mesh(), nullptr);
  EXPECT_EQ(marks->mesh(), marks->getComponent<platform::render::MeshFilter>()->mesh);
  EXPECT_EQ(quads(), 0u);
}

TEST_F(SkidmarkMesh, AStripsFirstMarkAddsNoQuadAndTheSecondDrawsIt) {
  EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, kUp, 0.5f, -1), 0);
  frame();
  EXPECT_EQ(marks->markCount(), 1);
  EXPECT_EQ(quads(), 0u);
  expectNear(marks->section(0).pos, {0, 0.02f, 0});  // lifted along the normal

  EXPECT_EQ(marks->AddSkidMark({0, 0, 1}, kUp, 2.0f, 0), 1);  // intensity clamps to 1
  frame();
  ASSERT_EQ(quads(), 1u);
  // Across the strip: cross(forward, up) points left (−x); the left edge is +half of it.
  const Skidmarks::MarkSection& second = marks->section(1);
  expectNear(second.posl, {-kHalfWidth, 0.02f, 1});
  expectNear(second.posr, {kHalfWidth, 0.02f, 1});
  EXPECT_EQ(second.tangent, (Vec4{-1, 0, 0, 1}));
  // The strip's first section takes the second's direction and edges.
  const Skidmarks::MarkSection& first = marks->section(0);
  EXPECT_EQ(first.tangent, second.tangent);
  expectNear(first.posl, second.posl);

  const MeshData& m = mesh();
  expectNear(m.vertices[0], first.posl);
  expectNear(m.vertices[1], first.posr);
  expectNear(m.vertices[2], second.posl);
  expectNear(m.vertices[3], second.posr);
  EXPECT_FLOAT_EQ(m.colors[0].a, 0.5f);
  EXPECT_FLOAT_EQ(m.colors[2].a, 1.0f);
  EXPECT_EQ(m.colors[0].r + m.colors[0].g + m.colors[0].b, 0);
  EXPECT_EQ(m.normals[3], kUp);
  EXPECT_EQ(m.tangents[0], second.tangent);
  EXPECT_EQ(m.uv[1], (platform::Vec2{1, 0}));
  EXPECT_EQ(m.uv[2], (platform::Vec2{0, 1}));
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));

  // A third mark joins on: its quad starts from the second section's edges.
  marks->AddSkidMark({0, 0, 2}, kUp, 0.25f, 1);
  frame();
  ASSERT_EQ(quads(), 2u);
  expectNear(mesh().vertices[4], second.posl);
  EXPECT_EQ(mesh().triangles[6], 4);
  EXPECT_EQ(mesh().triangles.size(), 12u);
}

TEST_F(SkidmarkMesh, NegativeIntensityAddsNothing) {
  const uint64_t before = mesh().version;
  EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, kUp, -0.1f, -1), -1);
  frame();
  EXPECT_EQ(marks->markCount(), 0);
  EXPECT_EQ(mesh().version, before);
}

TEST_F(SkidmarkMesh, RebuiltOnceAFrameAndOnlyAfterNewMarks) {
  const uint64_t before = mesh().version;
  strip(5);
  EXPECT_EQ(mesh().version, before);  // not before the frame's late updates
  frame();
  EXPECT_EQ(mesh().version, before + 1);
  EXPECT_EQ(quads(), 4u);
  frame();
  frame();
  EXPECT_EQ(mesh().version, before + 1);
}

// Two wheels' strips interleave in the ring; each quad joins its own predecessor.
TEST_F(SkidmarkMesh, InterleavedStripsStayApart) {
  int left = -1, right = -1;
  for (int i = 0; i < 3; ++i) {
    left = marks->AddSkidMark({-1, 0, static_cast<float>(i)}, kUp, 0.5f, left);
    right = marks->AddSkidMark({1, 0, static_cast<float>(i)}, kUp, 0.5f, right);
  }
  frame();
  ASSERT_EQ(quads(), 4u);
  for (size_t v = 0; v < mesh().vertices.size(); v += 4) {
    const float side = mesh().vertices[v].x < 0 ? -1.0f : 1.0f;
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(mesh().vertices[v + k].x < 0 ? -1.0f : 1.0f, side);
  }
}

TEST_F(SkidmarkMesh, RingOverwritesSlotZeroAfterFullAndDropsOrphanedQuads) {
  const int last = strip(1024);
  EXPECT_EQ(last, 1023);
  frame();
  EXPECT_EQ(quads(), 1023u);  // a full ring of one strip: every section but the first

  EXPECT_EQ(marks->AddSkidMark({0, 0, 1024}, kUp, 0.5f, last), 1024);
  frame();
  EXPECT_EQ(marks->markCount(), 1025);
  expectNear(marks->section(0).pos, {0, 0.02f, 1024});
  EXPECT_EQ(marks->section(0).lastIndex, 1023);
  // Mark 1 continued mark 0, which is gone: its quad is dropped. Mark 1024 adds one. Mark 2
  // still joins mark 1, which is in the ring.
  ASSERT_EQ(quads(), 1023u);
  expectNear(mesh().vertices[0], marks->section(1023).posl);  // slot 0's quad comes first
  expectNear(mesh().vertices[4], marks->section(1).posl);     // then slot 2's, from mark 1
  expectNear(mesh().vertices[6], marks->section(2).posl);

  // Three more overwrite slots 1 to 3: the strip loses a quad at its tail for each.
  strip(3, 1024, 1025);
  frame();
  EXPECT_EQ(quads(), 1023u);
  expectNear(mesh().vertices.back(), marks->section(1023).posr);
}

TEST_F(SkidmarkMesh, AStaleStripNumberStartsANewStrip) {
  strip(3);
  // Mark 7 was never written: the new mark starts a strip of its own.
  EXPECT_EQ(marks->AddSkidMark({4, 0, 0}, kUp, 0.5f, 7), 3);
  EXPECT_EQ(marks->section(3).lastIndex, -1);
  frame();
  EXPECT_EQ(quads(), 2u);
}

// A car's four wheels in a scene without a skid-mark mesh (the garage) say so once, and once
// more after the next scene load, however many wheels or cars start in between.
TEST(WheelSkidmarksTest, AMissingMeshIsReportedOncePerScene) {
  auto car = [](World& w) {
    platform::SceneObject& body = w.createObject("Car");
    for (int i = 0; i < 4; ++i)
      w.createObject("Wheel" + std::to_string(i), &body.transform())
          .addComponent<game::vehicle::WheelSkidmarks>();
  };
  testing_support::FixtureScenes scenes;
  scenes.add("Garage", car);
  World world;
  world.setSceneLoader(&scenes);
  platform::setLogToStderr(false);
  platform::LogCapture log;
  const char* line = "No skidmarks object found";
  ASSERT_TRUE(world.loadSceneNow("Garage"));
  world.frame(1.0f / 60);
  EXPECT_EQ(log.count(line), 1);
  car(world);  // a second car later in the same scene
  world.frame(1.0f / 60);
  EXPECT_EQ(log.count(line), 1);
  ASSERT_TRUE(world.loadSceneNow("Garage"));
  world.frame(1.0f / 60);
  EXPECT_EQ(log.count(line), 2);
  platform::setLogToStderr(true);
}

}  // namespace
