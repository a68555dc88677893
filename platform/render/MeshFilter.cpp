#include "platform/render/MeshFilter.h"

#include <algorithm>
#include <array>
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
    case MeshShape::None: break;
    case MeshShape::Box: return MeshShapes::box(size);
    case MeshShape::Plane: return MeshShapes::plane(size);
    case MeshShape::Cylinder: return MeshShapes::cylinder(size, n);
    case MeshShape::Sphere: return MeshShapes::sphere(size, n);
    case MeshShape::Capsule: return MeshShapes::capsule(size, n);
    case MeshShape::RoundedBox: return MeshShapes::roundedBox(size, radius, std::min(n, 32));
  }
  return {};
}

}  // namespace

void MeshFilter::rebuild() {
  if (shape == MeshShape::None) return;
  int n = std::clamp(segments, 3, 128);
  // Filters of the same shape share one MeshData, so that the renderer draws them together.
  using Key = std::tuple<int, float, float, float, float, int>;
  static std::map<Key, std::weak_ptr<MeshData>> shared;
  Key key{static_cast<int>(shape), size.x, size.y, size.z, shape == MeshShape::RoundedBox ? radius : 0.0f, n};
  if (auto it = shared.find(key); it != shared.end())
    if (auto m = it->second.lock()) {
      mesh = m;
      return;
    }
  mesh = std::make_shared<MeshData>(build(shape, size, radius, n));
  shared[key] = mesh;
}

void MeshFilter::awake() {
  if (!mesh) rebuild();
}

}  // namespace platform::render
