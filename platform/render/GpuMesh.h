#pragma once
// A MeshData uploaded to OpenGL: one interleaved vertex buffer (position, normal, uv, colour),
// the triangle indices and a vertex array that reads per-instance data (model matrix, colour,
// texture transform) from a shared instance buffer. Re-uploaded when the data's revision or
// size changes.

#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace platform::render {

/// What each drawn copy of a mesh carries (24 floats).
struct MeshInstance {
  /// The world matrix, column-major. Its bottom row, always (0, 0, 0, 1) for the scene's
  /// transforms, carries instead the surface's metallic (model[3]) and roughness (model[7]):
  /// the shaders put the row back, and no record grows for them.
  float model[16];
  float color[4];
  /// Tiling u, v, then offset u, v.
  float uv[4];
};

class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Uploads `data` when it changed since the last upload (dynamic: a buffer meant for change).
  void sync(const MeshData& data);
  /// Draws `count` instances read from `buffer` (MeshInstance records) from record `first`.
  void draw(unsigned buffer, size_t first, int count) const;
  /// Bounding sphere in the mesh's own space.
  Vec3 centre() const { return centre_; }
  float radius() const { return radius_; }
  bool empty() const { return indexCount_ == 0; }
  /// Triangles drawn per instance.
  int triangles() const { return indexCount_ / 3; }

 private:
  unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
  int indexCount_ = 0;
  uint64_t revision_ = 0;
  size_t vertexCount_ = 0, triangleCount_ = 0;
  bool uploaded_ = false, dynamic_ = false;
  Vec3 centre_{};
  float radius_ = 0;
};

}  // namespace platform::render
