// Coarser levels of a model's mesh: fewer triangles, every corner still near the surface it
// came from, flat faces still facing their way; and a model far off is drawn with them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshSimplify.h"
#include "platform/render/Model.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"

namespace platform::render {
namespace {

// A car-sized rounded box of many steps: a bevelled body.
std::shared_ptr<MeshData> body() {
  World world;
  SceneObject& o = world.createObject("Body");
  auto& f = o.addComponent<MeshFilter>();
  f.shape = MeshShape::RoundedBox;
  f.size = {1.8f, 1.4f, 4.4f};
  f.radius = 0.25f;
  f.segments = 32;
  f.rebuild();
  return f.mesh;
}

float nearestCorner(const MeshData& mesh, Vec3 p) {
  float best = std::numeric_limits<float>::max();
  for (Vec3 v : mesh.vertices) best = std::min(best, (v - p).length());
  return best;
}

TEST(MeshSimplify, ClusteredCornersStayOnTheSurfaceAndFlatFacesKeepFacing) {
  const auto fine = body();
  const float cell = 0.2f;
  const MeshData coarse = clusterVertices(*fine, cell);
  EXPECT_LT(coarse.triangles.size() * 4, fine->triangles.size()) << "a quarter of the triangles or fewer";
  ASSERT_FALSE(coarse.triangles.empty());
  ASSERT_EQ(coarse.normals.size(), coarse.vertices.size());
  ASSERT_EQ(coarse.uv.size(), coarse.vertices.size());
  for (size_t i = 0; i < coarse.vertices.size(); ++i) {
    const Vec3 v = coarse.vertices[i];
    EXPECT_LT(nearestCorner(*fine, v), cell * std::sqrt(3.0f)) << v.x << ", " << v.y << ", " << v.z;
    // On the top's flat middle the normal is still straight up.
    if (v.y > 0.69f && std::fabs(v.x) < 0.5f && std::fabs(v.z) < 1.8f) {
      EXPECT_GT(coarse.normals[i].y, 0.99f) << v.x << ", " << v.z;
    }
  }
  for (int t : coarse.triangles) EXPECT_LT(size_t(t), coarse.vertices.size());

  // Nothing to cluster, or no size to cluster by: as it was.
  EXPECT_TRUE(clusterVertices(MeshData{}, cell).vertices.empty());
  EXPECT_EQ(clusterVertices(*fine, 0).triangles, fine->triangles);
}

TEST(MeshSimplify, LevelsGetCoarserAndServeSmallerSizes) {
  const auto levels = coarserLevelsOf(*body());
  ASSERT_GE(levels.size(), 2u);
  size_t triangles = body()->triangles.size();
  float pixels = std::numeric_limits<float>::max();
  for (const MeshLevel& l : levels) {
    EXPECT_LE(l.mesh->triangles.size() * 3, triangles * 2);
    EXPECT_LT(l.maxPixels, pixels);
    triangles = l.mesh->triangles.size();
    pixels = l.maxPixels;
  }
  EXPECT_TRUE(coarserLevelsOf(MeshData{}).empty());
}

TEST(MeshSimplify, AModelFarOffIsDrawnWithFewerTriangles) {
  World world;
  world.input().setScreenSize(640, 360);
  std::string why;
  auto offscreen = OffscreenRenderer::start(world, why);
  if (!offscreen) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
  world.createObject("Camera").addComponent<Camera>();
  SceneObject& car = world.createObject("Car");
  car.addComponent<Model>().show(ModelLibrary::load(LIMO_ASSET_DIR, "models/saloon.glb"));
  auto triangles = [&](float distance) {
    car.transform().setPosition({0, 0, distance});
    world.frame(1.0f / 60);
    return offscreen->renderer().triangles();
  };
  const auto near = triangles(8), far = triangles(80);
  EXPECT_GT(near, 1000);
  EXPECT_LT(far * 3, near) << "near " << near << ", far " << far;
}

}  // namespace
}  // namespace platform::render
