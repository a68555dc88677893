#include "game/vehicle/Skidmarks.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace game::vehicle {

using platform::Vec3;
using platform::render::MeshData;
using platform::render::Vec4;

void Skidmarks::awake() {
  if (maxMarks < 1) {
    platform::logWarning("Skidmarks on \"{}\": maxMarks {} is not positive; using 1", object().path(),
                         maxMarks);
    maxMarks = 1;
  }
  skidmarks.assign(static_cast<size_t>(maxMarks), MarkSection{});

  auto* filter = getComponent<platform::render::MeshFilter>();
  if (!filter) filter = &object().addComponent<platform::render::MeshFilter>();
  // The marks write into the mesh, so it must be theirs alone (procedural shapes share one).
  if (!filter->mesh || filter->mesh.use_count() > 1) filter->mesh = std::make_shared<MeshData>();
  mesh_ = filter->mesh;

  // Room for a full ring, once: later rebuilds only overwrite.
  const size_t quads = static_cast<size_t>(maxMarks);
  mesh_->vertices.reserve(quads * 4);
  mesh_->normals.reserve(quads * 4);
  mesh_->tangents.reserve(quads * 4);
  mesh_->colors.reserve(quads * 4);
  mesh_->uv.reserve(quads * 4);
  mesh_->triangles.reserve(quads * 6);
}

void Skidmarks::start() {
  // Sections are world positions, so the mesh must not be moved by its object.
  transform().setPosition(Vec3::zero());
}

int Skidmarks::ringSlot(int mark) const {
  int slot = mark % maxMarks;
  return slot < 0 ? slot + maxMarks : slot;
}

bool Skidmarks::inRing(int mark, int oldest) const { return mark >= 0 && mark >= oldest && mark < numMarks; }

int Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex) {
  if (skidmarks.empty()) return -1;  // not awake yet
  intensity = std::min(intensity, 1.0f);
  if (!(intensity >= 0)) return -1;  // negative, or not a number

  MarkSection& curr = skidmarks[static_cast<size_t>(ringSlot(numMarks))];
  curr.pos = pos + normal * groundOffset;
  curr.normal = normal;
  curr.intensity = intensity;
  // Only a predecessor that survives this add is joined (a wheel passes its last mark); a
  // stale or unknown number starts a new strip instead of bending another strip's section.
  if (lastIndex != -1 && !inRing(lastIndex, numMarks - maxMarks + 1)) lastIndex = -1;
  curr.lastIndex = lastIndex;

  if (lastIndex != -1) {
    MarkSection& last = skidmarks[static_cast<size_t>(ringSlot(lastIndex))];
    const Vec3 dir = curr.pos - last.pos;
    const Vec3 x = platform::cross(dir, normal).normalized();
    const Vec3 half = x * (markWidth * 0.5f);
    curr.posl = curr.pos + half;
    curr.posr = curr.pos - half;
    curr.tangent = Vec4{x.x, x.y, x.z, 1};
    // The first section of a strip has no direction of its own: it takes its successor's.
    if (last.lastIndex == -1) {
      last.tangent = curr.tangent;
      last.posl = curr.pos + half;
      last.posr = curr.pos - half;
    }
  }

  const int r = numMarks;
  numMarks += 1;
  updated = true;
  return r;
}

void Skidmarks::lateUpdate() {
  if (!updated) return;
  updated = false;
  rebuildMesh();
}

void Skidmarks::rebuildMesh() {
  if (!mesh_) return;
  MeshData& m = *mesh_;
  m.vertices.clear();
  m.normals.clear();
  m.tangents.clear();
  m.colors.clear();
  m.uv.clear();
  m.triangles.clear();

  // The ring holds marks numMarks − maxMarks … numMarks − 1; a section is drawn when the one
  // it continues is among them (not yet overwritten).
  const int oldest = numMarks - maxMarks;
  const int used = std::min(numMarks, maxMarks);
  int k = 0;
  for (int j = 0; j < used; ++j) {
    const MarkSection& curr = skidmarks[static_cast<size_t>(j)];
    if (curr.lastIndex == -1 || !inRing(curr.lastIndex, oldest)) continue;
    const MarkSection& last = skidmarks[static_cast<size_t>(ringSlot(curr.lastIndex))];

    m.vertices.push_back(last.posl);
    m.vertices.push_back(last.posr);
    m.vertices.push_back(curr.posl);
    m.vertices.push_back(curr.posr);
    m.normals.push_back(last.normal);
    m.normals.push_back(last.normal);
    m.normals.push_back(curr.normal);
    m.normals.push_back(curr.normal);
    m.tangents.push_back(last.tangent);
    m.tangents.push_back(last.tangent);
    m.tangents.push_back(curr.tangent);
    m.tangents.push_back(curr.tangent);
    const platform::Color lastColour{0, 0, 0, last.intensity};
    const platform::Color currColour{0, 0, 0, curr.intensity};
    m.colors.push_back(lastColour);
    m.colors.push_back(lastColour);
    m.colors.push_back(currColour);
    m.colors.push_back(currColour);
    m.uv.push_back({0, 0});
    m.uv.push_back({1, 0});
    m.uv.push_back({0, 1});
    m.uv.push_back({1, 1});
    const int v = 4 * k;
    m.triangles.push_back(v);
    m.triangles.push_back(v + 2);
    m.triangles.push_back(v + 1);
    m.triangles.push_back(v + 2);
    m.triangles.push_back(v + 3);
    m.triangles.push_back(v + 1);
    ++k;
  }
  m.markChanged();
}

LIMO_COMPONENT(Skidmarks) {
  type.field("maxMarks", &Skidmarks::maxMarks)
      .field("markWidth", &Skidmarks::markWidth)
      .field("groundOffset", &Skidmarks::groundOffset)
      .field("minDistance", &Skidmarks::minDistance);
}

}  // namespace game::vehicle
