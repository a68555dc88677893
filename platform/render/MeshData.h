#pragma once
// Triangle mesh contents in plain arrays, as a renderer uploads them. Every array but
// `triangles` has one entry per vertex (or is empty); `triangles` holds three vertex indices
// per triangle, clockwise seen from the front. Whoever changes the arrays calls markChanged()
// so that a renderer knows to upload them again.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform::render {

/// A 4-component vector (tangents: xyz direction, w the bitangent's sign ±1).
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

struct MeshData {
  /// Positions, in the mesh's own space (world units).
  std::vector<Vec3> vertices;
  /// Unit normals.
  std::vector<Vec3> normals;
  /// Tangents with the bitangent sign in w.
  std::vector<Vec4> tangents;
  /// Vertex colours, RGBA 0 … 1.
  std::vector<Color> colors;
  /// Texture coordinates, 0 … 1 across the texture.
  std::vector<Vec2> uv;
  /// Vertex indices, three per triangle.
  std::vector<int> triangles;
  /// Bumped by markChanged(); a renderer re-uploads when it differs from what it drew.
  uint64_t version = 0;

  /// Empties every array (keeping their capacity) and marks the mesh changed.
  void clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    markChanged();
  }
  /// Says that the contents changed.
  void markChanged() { ++version; }
};

/// A coarser version of a mesh and the largest on-screen radius (pixels) it serves.
struct MeshLevel {
  std::shared_ptr<MeshData> mesh;
  float maxPixels = 0;
};

}  // namespace platform::render
