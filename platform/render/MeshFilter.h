#pragma once
// The mesh of a scene object: a procedural shape built from `shape`, `size`, `radius` and
// `segments` when the object wakes (or on rebuild()), or any MeshData set at run time (the skid
// marks). Filters of the same procedural shape share one MeshData (copy it before editing).
// A MeshRenderer on the same object draws it.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Value.h"
#include "platform/render/MeshData.h"

namespace platform::render {

/// The procedural shapes (MeshShapes); None keeps whatever mesh was set.
enum class MeshShape { None, Box, Plane, Cylinder, Sphere, Capsule, RoundedBox };

class MeshFilter : public Component {
 public:
  MeshShape shape = MeshShape::None;
  /// Metres across x, y and z (a plane uses x and z).
  Vec3 size{1, 1, 1};
  /// Edge radius of a rounded box, metres.
  float radius = 0.1f;
  /// Steps round a round body (3 … 128).
  int segments = 16;
  /// The mesh drawn; null draws nothing.
  std::shared_ptr<MeshData> mesh;

  /// Builds `mesh` from the shape fields (a new MeshData; None leaves `mesh` as it is).
  void rebuild();
  void awake() override;
};

std::string fieldExpected(MeshShape*);
Value toFieldValue(MeshShape s);
bool fromFieldValue(MeshShape& out, const Value& v);

}  // namespace platform::render
