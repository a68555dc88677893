#pragma once
// Procedural meshes, centred on the origin, sized in metres by `size` (x width, y height, z
// depth), with normals and texture coordinates (0 … 1 per face, round bodies wrap once).
// Triangles are clockwise seen from outside.

#include "platform/render/MeshData.h"

namespace platform::render {

class MeshShapes {
 public:
  /// A box of `size`; 24 vertices, one texture square per face.
  static MeshData box(Vec3 size = {1, 1, 1});
  /// A flat rectangle size.x × size.z in the x–z plane, facing +y (size.y unused).
  static MeshData plane(Vec3 size = {1, 0, 1});
  /// An upright cylinder: diameters size.x and size.z, height size.y; `segments` ≥ 3 round.
  static MeshData cylinder(Vec3 size = {1, 1, 1}, int segments = 24);
  /// An ellipsoid of diameters `size`; `segments` ≥ 4 round (half as many rings).
  static MeshData sphere(Vec3 size = {1, 1, 1}, int segments = 24);
  /// An upright capsule: diameter size.x (and size.z), whole height size.y (at least the diameter).
  static MeshData capsule(Vec3 size = {1, 2, 1}, int segments = 24);
  /// A box of `size` whose edges are rounded with `radius` metres (clamped to half the
  /// smallest side); `segments` ≥ 2 steps across each face.
  static MeshData roundedBox(Vec3 size = {1, 1, 1}, float radius = 0.1f, int segments = 8);
};

}  // namespace platform::render
