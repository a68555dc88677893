#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform::render {

namespace {

// Adds a triangle, ordered so that it is clockwise seen from the side its normals face
// (cross(b − a, c − a) points outward).
void triangle(MeshData& m, int a, int b, int c) {
  Vec3 pa = m.vertices[size_t(a)], pb = m.vertices[size_t(b)], pc = m.vertices[size_t(c)];
  Vec3 n = m.normals[size_t(a)] + m.normals[size_t(b)] + m.normals[size_t(c)];
  if (dot(cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

int vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<int>(m.vertices.size()) - 1;
}

// A face of the unit cube seen from outside: its normal and two axes across it.
struct Face {
  Vec3 normal, across, up;
};
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

int axisOf(Vec3 v) { return v.x != 0 ? 0 : (v.y != 0 ? 1 : 2); }

// A grid over each cube face, with grid lines at `lines[axis]` (fractions −0.5 … 0.5 of that
// world axis, increasing), mapped through `place` (unit-cube point to position and normal).
template <typename F>
MeshData cubeGrid(const std::vector<float> (&lines)[3], F place) {
  MeshData m;
  for (const Face& f : kFaces) {
    int base = static_cast<int>(m.vertices.size());
    const std::vector<float>& la = lines[axisOf(f.across)];
    const std::vector<float>& lu = lines[axisOf(f.up)];
    int na = static_cast<int>(la.size()), nu = static_cast<int>(lu.size());
    for (float fu : lu)
      for (float fa : la) {
        Vec3 p = f.normal * 0.5f + f.across * fa + f.up * fu;
        Vec3 pos, nrm;
        place(p, f.normal, pos, nrm);
        vertex(m, pos, nrm, {fa + 0.5f, fu + 0.5f});
      }
    for (int j = 0; j + 1 < nu; ++j)
      for (int i = 0; i + 1 < na; ++i) {
        int a = base + j * na + i, b = a + 1, c = a + na, d = c + 1;
        triangle(m, a, c, d);
        triangle(m, a, d, b);
      }
  }
  return m;
}

// Rings of a round body from top to bottom: each ring at height y with radius factor r
// (unit sphere profile), plus the vertical offset of its hemisphere.
MeshData revolve(Vec3 size, int segments, float halfCore) {
  segments = std::max(4, segments);
  int half = std::max(2, segments / 4);
  MeshData m;
  std::vector<std::pair<float, float>> rings;  // latitude angle, offset
  for (int k = 0; k <= half; ++k) rings.push_back({kPi * 0.5f * float(k) / float(half), halfCore});
  for (int k = (halfCore > 0 ? 0 : 1); k <= half; ++k)
    rings.push_back({kPi * 0.5f + kPi * 0.5f * float(k) / float(half), -halfCore});
  Vec3 radius = size * 0.5f;
  float totalHeight = size.y;
  for (size_t ri = 0; ri < rings.size(); ++ri) {
    auto [lat, off] = rings[ri];
    float y = std::cos(lat), r = std::sin(lat);
    for (int s = 0; s <= segments; ++s) {
      float lon = 2 * kPi * float(s) / float(segments);
      Vec3 unit{r * std::sin(lon), y, r * std::cos(lon)};
      Vec3 p{unit.x * radius.x, unit.y * (halfCore > 0 ? radius.x : radius.y) + off, unit.z * radius.z};
      Vec3 n = Vec3{unit.x / std::max(radius.x, 1e-6f),
                    unit.y / std::max(halfCore > 0 ? radius.x : radius.y, 1e-6f),
                    unit.z / std::max(radius.z, 1e-6f)}
                   .normalized();
      float v = totalHeight > 0 ? 0.5f + p.y / totalHeight : 0.5f;
      vertex(m, p, n, {float(s) / float(segments), v});
    }
  }
  int row = segments + 1;
  for (size_t ri = 0; ri + 1 < rings.size(); ++ri)
    for (int s = 0; s < segments; ++s) {
      int a = int(ri) * row + s, b = a + 1, c = a + row, d = c + 1;
      if (ri != 0) triangle(m, a, c, b);
      if (ri + 2 != rings.size()) triangle(m, b, c, d);
    }
  return m;
}

}  // namespace

MeshData MeshShapes::box(Vec3 size) {
  const std::vector<float> lines[3] = {{-0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 0.5f}};
  return cubeGrid(lines, [&](Vec3 p, Vec3 n, Vec3& pos, Vec3& nrm) {
    pos = scale(p, size);
    nrm = n;
  });
}

MeshData MeshShapes::plane(Vec3 size) {
  MeshData m;
  Vec3 up{0, 1, 0};
  float hx = size.x * 0.5f, hz = size.z * 0.5f;
  int a = vertex(m, {-hx, 0, -hz}, up, {0, 0});
  int b = vertex(m, {hx, 0, -hz}, up, {1, 0});
  int c = vertex(m, {-hx, 0, hz}, up, {0, 1});
  int d = vertex(m, {hx, 0, hz}, up, {1, 1});
  triangle(m, a, c, d);
  triangle(m, a, d, b);
  return m;
}

MeshData MeshShapes::cylinder(Vec3 size, int segments) {
  segments = std::max(3, segments);
  MeshData m;
  float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    float lon = 2 * kPi * float(s) / float(segments);
    Vec3 n = Vec3{std::sin(lon) / std::max(rx, 1e-6f), 0, std::cos(lon) / std::max(rz, 1e-6f)}.normalized();
    Vec3 p{std::sin(lon) * rx, 0, std::cos(lon) * rz};
    float u = float(s) / float(segments);
    vertex(m, p + Vec3{0, hy, 0}, n, {u, 1});
    vertex(m, p - Vec3{0, hy, 0}, n, {u, 0});
  }
  for (int s = 0; s < segments; ++s) {
    int a = 2 * s, b = a + 1, c = a + 2, d = a + 3;
    triangle(m, a, b, d);
    triangle(m, a, d, c);
  }
  for (float side : {1.0f, -1.0f}) {
    Vec3 n{0, side, 0};
    int centre = vertex(m, {0, hy * side, 0}, n, {0.5f, 0.5f});
    int first = static_cast<int>(m.vertices.size());
    for (int s = 0; s < segments; ++s) {
      float lon = 2 * kPi * float(s) / float(segments);
      vertex(m, {std::sin(lon) * rx, hy * side, std::cos(lon) * rz}, n,
             {0.5f + 0.5f * std::sin(lon), 0.5f + 0.5f * std::cos(lon)});
    }
    for (int s = 0; s < segments; ++s) triangle(m, centre, first + s, first + (s + 1) % segments);
  }
  return m;
}

MeshData MeshShapes::sphere(Vec3 size, int segments) { return revolve(size, segments, 0); }

MeshData MeshShapes::capsule(Vec3 size, int segments) {
  float height = std::max(size.y, size.x);
  Vec3 s{size.x, height, size.z};
  return revolve(s, segments, (height - size.x) * 0.5f);
}

MeshData MeshShapes::roundedBox(Vec3 size, float radius, int segments) {
  float r = std::clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
  Vec3 inner = size * 0.5f - Vec3{r, r, r};
  // Each face reaches 45° round its edges; steps of equal angle there, one flat span between.
  // A quarter round takes segments / 4 steps, as a cylinder's would: the faces are a grid of
  // every step of both edge directions, so finer steps cost vertices fast.
  int steps = std::max(1, segments / 8);
  std::vector<float> lines[3];
  const float sizes[3] = {size.x, size.y, size.z};
  for (int axis = 0; axis < 3; ++axis) {
    float whole = std::max(sizes[axis], 1e-6f), in = (sizes[axis] * 0.5f - r) / whole;
    std::vector<float>& l = lines[axis];
    for (int k = steps; k >= 1; --k)
      l.push_back(-in - r * std::tan(kPi * 0.25f * float(k) / float(steps)) / whole);
    l.push_back(-in);
    l.push_back(in);
    for (int k = 1; k <= steps; ++k)
      l.push_back(in + r * std::tan(kPi * 0.25f * float(k) / float(steps)) / whole);
  }
  return cubeGrid(lines, [&](Vec3 p, Vec3 n, Vec3& pos, Vec3& nrm) {
    Vec3 q = scale(p, size);
    Vec3 core{std::clamp(q.x, -inner.x, inner.x), std::clamp(q.y, -inner.y, inner.y),
              std::clamp(q.z, -inner.z, inner.z)};
    Vec3 d = q - core;
    nrm = d.lengthSquared() > 1e-12f ? d.normalized() : n;
    pos = core + nrm * r;
  });
}

}  // namespace platform::render
