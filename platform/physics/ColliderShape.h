#pragma once
// The shape a collider asks for, in its object's local space before scaling. The physics world
// builds its own shapes from it and rebuilds them when the description changes.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform::physics {

struct ColliderShape {
  /// Which shape; Wheel is a wheel's trigger sphere.
  enum class Kind { Box, Sphere, Capsule, Mesh, Wheel };
  Kind kind = Kind::Box;
  /// Centre in the object's local space (scaled with the object).
  Vec3 center;
  /// Box: full size along each local axis, metres.
  Vec3 size{1, 1, 1};
  /// Sphere, capsule, wheel: radius, metres.
  float radius = 0.5f;
  /// Capsule: length from cap end to cap end, metres.
  float height = 2;
  /// Capsule axis: 0 x, 1 y, 2 z.
  int direction = 1;
  /// Mesh: triangle corners in local space and the triangles (three indices each).
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  /// Mesh: bumped whenever its contents change.
  uint64_t meshVersion = 0;

  /// Same shape as `o` (a shape built from `o` needs no rebuild).
  bool sameAs(const ColliderShape& o) const {
    return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
           height == o.height && direction == o.direction && vertices == o.vertices &&
           triangles == o.triangles && meshVersion == o.meshVersion &&
           (vertices == nullptr || vertices->size() == o.vertexCount) &&
           (triangles == nullptr || triangles->size() == o.indexCount);
  }
  /// Sizes of the mesh lists when described (edits that change them count as changes).
  size_t vertexCount = 0, indexCount = 0;
};

}  // namespace platform::physics
