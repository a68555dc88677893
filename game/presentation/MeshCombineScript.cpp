/*
 * Gathers the meshes of a hierarchy at start and rebuilds them as one. The walk pairs each mesh
 * with its local-to-world matrix, each pair is then copied into a new mesh, and that mesh finally
 * replaces the object's own. The object's own mesh may be among the sources, so the replacement
 * comes after the copying.
 */
#include "game/presentation/MeshCombineScript.h"

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game::presentation {

using platform::Mat4;
using platform::Vec3;
using platform::render::MeshData;
using platform::render::MeshFilter;

namespace {
struct Entry {
  std::shared_ptr<MeshData> mesh;
  Mat4 matrix;
};

// Goes depth first, parent before children. The starting object is taken whatever its active
// state, while an inactive child cuts off its whole branch; an object without a mesh is passed
// through to its children.
void collect(platform::Transform& t, std::vector<Entry>& out, std::vector<platform::SceneObject*>& parts) {
  platform::SceneObject& o = t.object();
  if (auto* f = o.getComponent<MeshFilter>(); f && f->mesh) {
    out.push_back({f->mesh, t.localToWorld()});
    parts.push_back(&o);
  }
  for (platform::Transform* child : t.children())
    if (child->object().activeSelf()) collect(*child, out, parts);
}

// Appends `m` moved by `matrix`; normals go through the inverse transpose (columns' cross
// products), and a mirroring matrix turns the triangles round so they still face out.
void append(MeshData& into, const MeshData& m, const Mat4& matrix) {
  // Triangle indices in `m` count from 0, so they are shifted past the vertices already merged:
  // with 24 in place, index 2 becomes 26.
  int base = static_cast<int>(into.vertices.size());
  Vec3 c0{matrix.m[0], matrix.m[1], matrix.m[2]}, c1{matrix.m[4], matrix.m[5], matrix.m[6]},
      c2{matrix.m[8], matrix.m[9], matrix.m[10]};
  // For a scale of (2, 1, 1) these are (1, 0, 0), (0, 2, 0) and (0, 0, 2), so the normal (1, 1, 0)
  // becomes (1, 2, 0) before normalizing and stays square to the stretched surface.
  Vec3 n0 = platform::cross(c1, c2), n1 = platform::cross(c2, c0), n2 = platform::cross(c0, c1);
  // This product is the determinant. The cross products carry its sign, which is why a mirrored
  // normal is negated below.
  bool mirrored = platform::dot(c0, n0) < 0;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    into.vertices.push_back(matrix.transformPoint(m.vertices[i]));
    // Missing normals, like missing uv and colours below, get a default so that every array stays
    // as long as the vertices.
    Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3{0, 1, 0};
    Vec3 w = n0 * n.x + n1 * n.y + n2 * n.z;
    if (mirrored) w = -w;
    into.normals.push_back(w.length() > 1e-12f ? w.normalized() : Vec3{0, 1, 0});
    into.uv.push_back(i < m.uv.size() ? m.uv[i] : platform::Vec2{});
    into.colors.push_back(i < m.colors.size() ? m.colors[i] : platform::Color{});
  }
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    if (mirrored) std::swap(b, c);
    into.triangles.insert(into.triangles.end(), {base + a, base + b, base + c});
  }
}
}  // namespace

void MeshCombineScript::start() {
  auto* own = getComponent<MeshFilter>();
  if (!own) {
    platform::logWarning("MeshCombineScript: \"{}\" has no MeshFilter to merge into", object().name());
    return;
  }
  std::vector<Entry> entries;
  std::vector<platform::SceneObject*> parts;
  collect(transform(), entries, parts);
  for (platform::SceneObject* p : parts) p->setActive(false);

  auto merged = std::make_shared<MeshData>();
  for (const Entry& e : entries) append(*merged, *e.mesh, e.matrix);
  merged->markChanged();
  own->shape = platform::render::MeshShape::None;
  own->mesh = merged;

  // If the object had a mesh, it was switched off with the parts above.
  object().setActive(true);
  if (auto* r = getComponent<platform::render::MeshRenderer>()) r->material = _material;
}

LIMO_COMPONENT(MeshCombineScript) { type.field("_material", &MeshCombineScript::_material); }

}  // namespace game::presentation
