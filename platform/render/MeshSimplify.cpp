/*
 * Thins a triangle mesh by merging nearby vertices that face alike, and builds a series of such
 * meshes for small sizes on screen. clusterVertices() first assigns each vertex to a cluster and
 * sums its attributes, then walks the triangles and emits a cluster's averaged vertex when a
 * surviving triangle first needs it. coarserLevelsOf() calls it with growing cubes, each time on
 * the full mesh, so that errors do not add up from level to level.
 */
#include "platform/render/MeshSimplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace platform::render {

namespace {

// Which of the six axis directions a normal leans to most.
int facing(Vec3 n) {
  const float a[3] = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
  // Ties go to the earlier axis, x before y before z. The result is twice the axis, plus one on
  // the negative side: (0, -1, 0) gives 1 * 2 + 1 = 3.
  const int axis = a[0] >= a[1] && a[0] >= a[2] ? 0 : (a[1] >= a[2] ? 1 : 2);
  const float v = axis == 0 ? n.x : (axis == 1 ? n.y : n.z);
  return axis * 2 + (v < 0 ? 1 : 0);
}

// Running totals of one cluster, divided by count only when its vertex is emitted. The tangent
// sign cannot be averaged, so the cluster's first vertex decides it.
struct Sum {
  Vec3 position{}, normal{}, tangent{};
  float tangentSign = 1;
  Color color{0, 0, 0, 0};
  Vec2 uv{};
  int count = 0;
};

}  // namespace

MeshData clusterVertices(const MeshData& mesh, float cell) {
  MeshData out;
  const size_t n = mesh.vertices.size();
  // Written as a negation so that a NaN cell also returns the mesh unchanged, as zero and negative
  // ones do.
  if (n == 0 || !(cell > 0)) return mesh;
  Vec3 lo = mesh.vertices.front();
  for (Vec3 v : mesh.vertices) lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
  // An attribute takes part only if it has one entry per vertex; otherwise its array stays empty
  // in the result.
  const bool normals = mesh.normals.size() == n, uv = mesh.uv.size() == n, colors = mesh.colors.size() == n,
             tangents = mesh.tangents.size() == n;

  // Cube (21 bits an axis) and facing make the key of a vertex's cluster.
  std::unordered_map<uint64_t, int> clusterOf;
  std::vector<int> remap(n);
  std::vector<Sum> sums;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = mesh.vertices[i];
    auto q = [&](float x, float from) {
      // 2097151 is the largest 21-bit number: vertices further out share the last cube instead of
      // spilling into the next axis's bits.
      return uint64_t(std::clamp(std::floor((x - from) / cell), 0.0f, 2097151.0f));
    };
    uint64_t key = q(p.x, lo.x) | q(p.y, lo.y) << 21 | q(p.z, lo.z) << 42;
    key = key * 6 + uint64_t(normals ? facing(mesh.normals[i]) : 0);
    auto [it, fresh] = clusterOf.try_emplace(key, int(sums.size()));
    if (fresh) sums.emplace_back();
    Sum& s = sums[size_t(it->second)];
    remap[i] = it->second;
    s.position = s.position + p;
    if (normals) s.normal = s.normal + mesh.normals[i];
    if (uv) s.uv = {s.uv.x + mesh.uv[i].x, s.uv.y + mesh.uv[i].y};
    if (colors) {
      const Color& c = mesh.colors[i];
      s.color = {s.color.r + c.r, s.color.g + c.g, s.color.b + c.b, s.color.a + c.a};
    }
    if (tangents) {
      const Vec4& t = mesh.tangents[i];
      s.tangent = s.tangent + Vec3{t.x, t.y, t.z};
      if (s.count == 0) s.tangentSign = t.w;
    }
    ++s.count;
  }

  if (sums.size() >= (size_t(1) << 21)) return mesh;  // (more clusters than the keys below can tell apart)

  // The triangles that keep three corners, each once.
  std::vector<int> kept(sums.size(), -1);
  std::unordered_set<uint64_t> seen;
  // Returns the output index of a cluster's vertex, making it on first use, so that clusters
  // without a surviving triangle leave no stray vertices.
  auto vertexFor = [&](int c) {
    if (kept[size_t(c)] >= 0) return kept[size_t(c)];
    const Sum& s = sums[size_t(c)];
    const float k = 1.0f / float(s.count);
    out.vertices.push_back(s.position * k);
    if (normals) {
      const float len = s.normal.length();
      out.normals.push_back(len > 1e-6f ? s.normal * (1 / len) : Vec3::up());
    }
    if (uv) out.uv.push_back({s.uv.x * k, s.uv.y * k});
    if (colors) out.colors.push_back({s.color.r * k, s.color.g * k, s.color.b * k, s.color.a * k});
    if (tangents) {
      const float len = s.tangent.length();
      // Opposed tangents can cancel out; a fixed direction then avoids dividing by almost zero.
      const Vec3 t = len > 1e-6f ? s.tangent * (1 / len) : Vec3::right();
      out.tangents.push_back({t.x, t.y, t.z, s.tangentSign});
    }
    return kept[size_t(c)] = int(out.vertices.size()) - 1;
  };
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    std::array<int, 3> c{remap[size_t(mesh.triangles[t])], remap[size_t(mesh.triangles[t + 1])],
                         remap[size_t(mesh.triangles[t + 2])]};
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
    // The same three clusters in the same turn are one triangle (rotations alike).
    std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
    // With the smallest index in front, (5, 2, 9) and (9, 5, 2) both become (2, 9, 5) and count
    // once. The reverse turn (5, 9, 2) becomes (2, 5, 9), so a triangle facing the other way is
    // kept.
    const uint64_t key = uint64_t(c[0]) | uint64_t(c[1]) << 21 | uint64_t(c[2]) << 42;
    if (!seen.insert(key).second) continue;
    for (int k : c) out.triangles.push_back(vertexFor(k));
  }
  out.markChanged();
  return out;
}

std::vector<MeshLevel> coarserLevelsOf(const MeshData& mesh) {
  std::vector<MeshLevel> levels;
  if (mesh.vertices.empty()) return levels;
  // The radius the renderer measures the mesh by: its bounding sphere's, about its box's middle.
  Vec3 lo = mesh.vertices.front(), hi = lo;
  for (Vec3 v : mesh.vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  const float radius = (hi - lo).length() * 0.5f;
  if (!(radius > 0)) return levels;
  size_t triangles = mesh.triangles.size() / 3;
  // Cubes of 1/24, 1/10 and 1/4 of the radius: about two pixels of error up to 48, 20 and 8 pixels.
  for (float parts : {24.0f, 10.0f, 4.0f}) {
    auto coarse = std::make_shared<MeshData>(clusterVertices(mesh, radius / parts));
    const size_t now = coarse->triangles.size() / 3;
    // The comparison is with the last level kept, or the full mesh at first: from 900 triangles,
    // 600 pass and 601 do not. A skipped level leaves the count alone, so the next, coarser one
    // may still qualify.
    if (now == 0 || now * 3 > triangles * 2) continue;
    triangles = now;
    // The limits fall from level to level, as MeshFilter::meshFor() searches from the back and
    // takes the first level that serves.
    levels.push_back({std::move(coarse), 2 * parts});
  }
  return levels;
}

}  // namespace platform::render
