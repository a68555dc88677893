// Procedural meshes: sized as asked, closed round the origin, and every triangle facing out
// (clockwise seen from outside), which is what back-face culling keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshShapes.h"

namespace platform::render {
namespace {

// Runs shape generators through one table-driven check of size, normals and winding, then tests
// how a mesh filter picks what to draw. Each table row pairs a generator with the bounding box it
// must fill, and the suite's last argument turns the row's name into a test name. The filter tests
// set shape and size first and then call rebuild, which produces the mesh that the later calls are
// compared with.
struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  Vec3 extent;  // expected size of the bounding box
};

class MeshShapesTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapesTable, IsSizedAndFacesOutward) {
  MeshData m = GetParam().make();
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  ASSERT_EQ(m.uv.size(), m.vertices.size());
  // Three indices make a triangle; the loop below reads t + 1 and t + 2 without a bounds check and
  // relies on this.
  ASSERT_EQ(m.triangles.size() % 3, 0u);
  // The bounds start inside out, so the first vertex replaces both corners.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    Vec3 p = m.vertices[i];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    EXPECT_NEAR(m.normals[i].length(), 1.0f, 1e-4f);
  }
  Vec3 e = GetParam().extent;
  EXPECT_NEAR(hi.x - lo.x, e.x, 1e-3f);
  EXPECT_NEAR(hi.y - lo.y, e.y, 1e-3f);
  EXPECT_NEAR(hi.z - lo.z, e.z, 1e-3f);
  // The two extremes cancel when the shape is centred: a width of 2 gives 1 + -1 = 0.
  EXPECT_NEAR(hi.x + lo.x, 0, 1e-3f);
  EXPECT_NEAR(hi.y + lo.y, 0, 1e-3f);
  int inward = 0;
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    size_t a = size_t(m.triangles[t]), b = size_t(m.triangles[t + 1]), c = size_t(m.triangles[t + 2]);
    // Checked before the indices are used, because a bad index would read past the end of the
    // vertices.
    ASSERT_LT(std::max({a, b, c}), m.vertices.size());
    // The cross product's direction follows the order of the corners, so swapping two of them
    // flips its sign. Its length is twice the triangle's area, which is why a near-zero value
    // marks a triangle with no usable direction.
    Vec3 n = cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (n.lengthSquared() < 1e-12f) continue;  // a sliver at a pole
    Vec3 centre = (m.vertices[a] + m.vertices[b] + m.vertices[c]) / 3.0f;
    // Out of a convex body centred on the origin means away from the origin (a plane: up).
    Vec3 out = e.y == 0 ? Vec3::up() : centre;
    // Zero counts as a failure too: such a triangle stands edge-on to the outward direction.
    if (dot(n, out) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapesTable,
                         ::testing::Values(ShapeCase{"box",
                                                     [] {
                                                       return MeshShapes::box({2, 1, 3});
                                                     },
                                                     {2, 1, 3}},
                                           ShapeCase{"plane",
                                                     [] {
                                                       // The zero height makes the expected extent's y
                                                       // exactly 0, which selects the upward test in the
                                                       // winding check. The centre of a flat triangle lies
                                                       // in the plane itself and could not tell front from
                                                       // back.
                                                       return MeshShapes::plane({4, 0, 2});
                                                     },
                                                     {4, 0, 2}},
                                           ShapeCase{"cylinder",
                                                     [] {
                                                       return MeshShapes::cylinder({1, 2, 1}, 16);
                                                     },
                                                     {1, 2, 1}},
                                           ShapeCase{"sphere",
                                                     [] {
                                                       return MeshShapes::sphere({1, 1, 1}, 24);
                                                     },
                                                     {1, 1, 1}},
                                           ShapeCase{"ellipsoid",
                                                     [] {
                                                       return MeshShapes::sphere({2, 1, 1}, 24);
                                                     },
                                                     {2, 1, 1}},
                                           ShapeCase{"capsule",
                                                     [] {
                                                       return MeshShapes::capsule({1, 3, 1}, 16);
                                                     },
                                                     {1, 3, 1}},
                                           ShapeCase{"rounded box",
                                                     [] {
                                                       return MeshShapes::roundedBox({2, 1, 4}, 0.3f, 8);
                                                     },
                                                     {2, 1, 4}},
                                           ShapeCase{"rounded box, radius too big",
                                                     [] {
                                                       // A radius of 5 cannot fit in a unit cube, yet the
                                                       // result must still measure 1 on each side and keep
                                                       // its faces outward.
                                                       return MeshShapes::roundedBox({1, 1, 1}, 5, 8);
                                                     },
                                                     {1, 1, 1}}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must differ. "rounded box, radius too big" becomes
                           // "rounded_box__radius_too_big", with one underscore for the comma and
                           // one for the space.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(MeshFilter, SameShapeSharesOneMeshAndOtherSizesDoNot) {
  MeshFilter a, b, c;
  a.shape = b.shape = c.shape = MeshShape::Box;
  c.size = {2, 1, 1};
  a.rebuild();
  b.rebuild();
  c.rebuild();
  ASSERT_TRUE(a.mesh && c.mesh);
  // Compares pointers, not contents: equal settings must give the very same mesh object.
  EXPECT_EQ(a.mesh, b.mesh);
  EXPECT_NE(a.mesh, c.mesh);
  // With no shape chosen, rebuild leaves the mesh null.
  MeshFilter none;
  none.rebuild();
  EXPECT_FALSE(none.mesh);
}

// What the renderer draws for each filter: one unit mesh for every size of a scalable shape,
// fewer triangles where the object is small on screen, and a hand-set mesh as it is.
TEST(MeshFilter, DrawsUnitShapesScaledAndCoarserWhenSmall) {
  MeshFilter small, big;
  small.shape = big.shape = MeshShape::Sphere;
  small.size = {1, 2, 1};
  big.size = {4, 4, 6};
  small.rebuild();
  big.rebuild();
  EXPECT_NE(small.mesh, big.mesh);  // the meshes themselves keep their sizes
  const auto& near = small.meshFor(1000);
  EXPECT_EQ(near, big.meshFor(1000));
  // The shared mesh has unit size, so the filter's own size has to come back as the draw scale.
  EXPECT_EQ(small.drawScale(), (Vec3{1, 2, 1}));
  // Large on screen, the unit mesh is as finely divided as the one built at full size.
  EXPECT_EQ(near->vertices.size(), small.mesh->vertices.size());
  ASSERT_TRUE(small.hasCoarser());
  // Starts at the full-detail count and then holds the previous level's, so each smaller pixel
  // size may keep the count or lower it but not raise it. After the loop it holds the count at 2
  // pixels, which must be under a quarter of the full one.
  size_t last = near->triangles.size();
  for (float pixels : {16.0f, 12.0f, 2.0f}) {
    size_t n = small.meshFor(pixels)->triangles.size();
    EXPECT_LE(n, last) << pixels << " px";
    last = n;
  }
  EXPECT_LT(last, near->triangles.size() / 4);

  MeshFilter flat;  // no height: drawn as it is, since a zero scale has no normals
  flat.shape = MeshShape::Box;
  flat.size = {2, 0, 2};
  flat.rebuild();
  // This mesh already carries its size of 2 by 0 by 2, so the scale stays at one; applying the
  // size again would double it.
  EXPECT_EQ(flat.meshFor(1000), flat.mesh);
  EXPECT_EQ(flat.drawScale(), (Vec3{1, 1, 1}));

  MeshFilter rounded;  // rounded edges do not scale: each size has its own levels
  rounded.shape = MeshShape::RoundedBox;
  rounded.size = {2, 1, 4};
  rounded.radius = 0.2f;
  rounded.rebuild();
  EXPECT_EQ(rounded.meshFor(1000), rounded.mesh);
  // Counts indices, not triangles: 6 faces · 2 triangles · 3 corners = 36.
  EXPECT_EQ(rounded.meshFor(1)->triangles.size(), 36u);  // a plain box far away

  // Replaces the mesh without a rebuild. Even at 2 pixels, where the sphere was coarser, the
  // filter must now return this exact mesh, unscaled and with no coarser levels left over from the
  // old shape.
  small.mesh = std::make_shared<MeshData>(MeshShapes::box());
  EXPECT_EQ(small.meshFor(2), small.mesh);
  EXPECT_EQ(small.drawScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(small.hasCoarser());
}

}  // namespace
}  // namespace platform::render
