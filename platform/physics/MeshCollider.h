#pragma once
// A static triangle mesh (ground, kerbs, ramps). It never moves with a rigid body: under one it
// stays static, with a warning. The mesh is a list of corners and index triples in the object's
// local space; with no corners but a plane size, it is a flat plane in local x–z centred on the
// object. After editing the lists in place, call markMeshChanged().

#include <vector>

#include "platform/physics/Collider.h"

namespace platform::physics {

class MeshCollider : public Collider {
 public:
  /// Triangle corners, local space, metres before scaling.
  std::vector<Vec3> vertices;
  /// Index triples into `vertices`, one per triangle; front faces wind clockwise seen from
  /// the front (the game's left-handed convention). Ray casts hit front faces only.
  std::vector<int> triangles;
  /// Used when `vertices` is empty: a flat plane of this size in local x (x) and z (y), metres.
  Vec2 planeSize;
  /// Used with `planeSize`: squares along each side (1 … 256).
  int planeDivisions = 1;

  /// Replaces the mesh.
  void setMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
  /// Builds a flat plane of size × size metres in local x–z, split into divisions² squares.
  void setPlane(Vec2 size, int divisions = 1);
  /// Tells the physics world that `vertices` or `triangles` were edited in place.
  void markMeshChanged() { ++meshVersion_; }

  /// The triangle lists.
  ColliderShape shape() const override;
  /// Builds the plane when only a plane size was given.
  void awake() override;

 private:
  uint64_t meshVersion_ = 1;
};

}  // namespace platform::physics
