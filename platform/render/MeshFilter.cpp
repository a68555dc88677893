#include "platform/render/MeshFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/Registry.h"
#include "platform/render/MeshShapes.h"
#include "platform/ui/EnumField.h"

namespace platform::render {

namespace {
constexpr std::array<std::string_view, 7> kShapeNames = {"None",   "Box",     "Plane",     "Cylinder",
                                                         "Sphere", "Capsule", "RoundedBox"};
}

std::string fieldExpected(MeshShape*) { return "mesh shape, " + ui::enumExpected(kShapeNames); }

void loadField(MeshShape& out, const nlohmann::json& j, LoadContext&) {
  out = static_cast<MeshShape>(ui::loadEnumField(j, kShapeNames));
}

Value toFieldValue(MeshShape s) { return static_cast<int>(s); }

bool fromFieldValue(MeshShape& out, const Value& v) {
  const int* i = std::get_if<int>(&v);
  if (!i || *i < 0 || *i >= static_cast<int>(kShapeNames.size())) return false;
  out = static_cast<MeshShape>(*i);
  return true;
}

LIMO_COMPONENT(MeshFilter) {
  type.field("shape", &MeshFilter::shape)
      .field("size", &MeshFilter::size)
      .field("radius", &MeshFilter::radius)
      .field("segments", &MeshFilter::segments)
      .op("Rebuild", &MeshFilter::rebuild);
}

namespace {

MeshData build(MeshShape shape, Vec3 size, float radius, int n) {
  switch (shape) {
    case MeshShape::None:
      break;
    case MeshShape::Box:
      return MeshShapes::box(size);
    case MeshShape::Plane:
      return MeshShapes::plane(size);
    case MeshShape::Cylinder:
      return MeshShapes::cylinder(size, n);
    case MeshShape::Sphere:
      return MeshShapes::sphere(size, n);
    case MeshShape::Capsule:
      return MeshShapes::capsule(size, n);
    case MeshShape::RoundedBox:
      return MeshShapes::roundedBox(size, radius, std::min(n, 32));
  }
  return {};
}

// Filters of the same shape share one MeshData, so that the renderer draws them together.
std::shared_ptr<MeshData> shared(MeshShape shape, Vec3 size, float radius, int n) {
  using Key = std::tuple<int, float, float, float, float, int>;
  static std::map<Key, std::weak_ptr<MeshData>> meshes;
  if (shape == MeshShape::Box || shape == MeshShape::Plane) n = 0;  // no steps round
  Key key{static_cast<int>(shape), size.x, size.y, size.z, shape == MeshShape::RoundedBox ? radius : 0.0f, n};
  if (auto it = meshes.find(key); it != meshes.end())
    if (auto m = it->second.lock()) return m;
  auto m = std::make_shared<MeshData>(build(shape, size, radius, n));
  meshes[key] = m;
  return m;
}

// Round bodies: half and a quarter of the steps round (at least 6), each while its facets stay
// under about 12 pixels long (2 pi r / n). Rounded boxes: half the steps across each rounded
// edge down to one, each while an edge's step stays under about 4 pixels, then a plain box once
// the rounding is under a pixel. Radii on screen are of the bounding sphere.
std::vector<MeshLevel> coarserLevels(MeshShape shape, Vec3 size, float radius, int n) {
  std::vector<MeshLevel> levels;
  if (shape == MeshShape::Cylinder || shape == MeshShape::Sphere || shape == MeshShape::Capsule) {
    int previous = n;
    for (int c : {n / 2, n / 4}) {
      c = std::max(c, 6);
      if (c >= previous) break;
      levels.push_back({shared(shape, size, 0, c), 2.0f * float(c)});
      previous = c;
    }
  } else if (shape == MeshShape::RoundedBox) {
    float r = std::clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
    float whole = std::max(1e-6f, size.length() * 0.5f);
    if (r <= 0) return levels;
    for (int steps = std::min(n, 32) / 8 / 2; steps >= 1; steps /= 2)
      levels.push_back({shared(shape, size, radius, steps * 8), 2.5f * float(steps) * whole / r});
    levels.push_back({shared(MeshShape::Box, size, 0, 0), whole / r});
  }
  return levels;
}

}  // namespace

void MeshFilter::rebuild() {
  if (shape == MeshShape::None) return;
  int n = std::clamp(segments, 3, 128);
  mesh = shared(shape, size, radius, n);
  built_ = mesh;
  // These shapes are their unit shape scaled (a plane has no height); a flat one stays as it
  // is, since a zero scale has no normals.
  bool scalable = shape == MeshShape::Box || shape == MeshShape::Plane || shape == MeshShape::Sphere ||
                  shape == MeshShape::Cylinder;
  Vec3 scale{size.x, shape == MeshShape::Plane ? 1.0f : size.y, size.z};
  if (scalable && std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) > 1e-4f) {
    drawScale_ = scale;
    drawn_ = shared(shape, {1, 1, 1}, 0, n);
    coarser_ = coarserLevels(shape, {1, 1, 1}, 0, n);
  } else {
    drawScale_ = {1, 1, 1};
    drawn_ = mesh;
    coarser_ = coarserLevels(shape, size, radius, n);
  }
}

void MeshFilter::setMesh(std::shared_ptr<MeshData> drawn, std::vector<MeshLevel> coarser) {
  mesh = std::move(drawn);
  built_ = drawn_ = mesh;
  coarser_ = std::move(coarser);
  drawScale_ = {1, 1, 1};
}

const std::shared_ptr<MeshData>& MeshFilter::meshFor(float pixels) const {
  if (mesh != built_) return mesh;
  for (auto it = coarser_.rbegin(); it != coarser_.rend(); ++it)
    if (pixels <= it->maxPixels) return it->mesh;
  return drawn_;
}

void MeshFilter::awake() {
  if (!mesh) rebuild();
}

}  // namespace platform::render
