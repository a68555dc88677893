/*
 * Holds a triangle mesh and hands it to the physics code as a shape description. Corners come from
 * loaded fields, from setMesh, or from a generated grid that awake builds when only a plane size
 * was given. Each replacement raises a version number that travels with the shape.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace platform::physics {

LIMO_COMPONENT(MeshCollider) {
  type.field("isTrigger", static_cast<bool MeshCollider::*>(&Collider::isTrigger))
      .field("layer", static_cast<int MeshCollider::*>(&Collider::layer))
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .field("planeSize", &MeshCollider::planeSize)
      .field("planeDivisions", &MeshCollider::planeDivisions);
}

void MeshCollider::awake() {
  // Corners given explicitly win over a plane size, and a plane needs both sides above zero.
  if (vertices.empty() && planeSize.x > 0 && planeSize.y > 0) setPlane(planeSize, planeDivisions);
}

void MeshCollider::setMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  ++meshVersion_;
}

void MeshCollider::setPlane(Vec2 size, int divisions) {
  // At least 1 avoids dividing by zero below; at most 256 limits the grid to 257² = 66049 corners.
  const int n = std::clamp(divisions, 1, 256);
  std::vector<Vec3> vs;
  std::vector<int> ts;
  vs.reserve(size_t(n + 1) * size_t(n + 1));
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix)
      vs.push_back({size.x * (float(ix) / n - 0.5f), 0, size.y * (float(iz) / n - 0.5f)});
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      // With n = 1 the corners are 0 to 3 and the triangles 0, 2, 1 and 1, 2, 3.
      const int a = iz * (n + 1) + ix, b = a + 1, c = a + (n + 1), d = c + 1;
      // Clockwise seen from above: the faces point up.
      ts.insert(ts.end(), {a, c, b, b, c, d});
    }
  planeSize = size;
  planeDivisions = n;
  setMesh(std::move(vs), std::move(ts));
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // Pointers into this collider, not copies, so the shape must not outlive it.
  s.vertices = &vertices;
  s.triangles = &triangles;
  s.meshVersion = meshVersion_;
  s.vertexCount = vertices.size();
  s.indexCount = triangles.size();
  return s;
}

}  // namespace platform::physics
