#pragma once
// The mesh half of GltfReader: one glTF primitive's accessors, checked against their buffers,
// into a MeshData in the game's frame (see GltfReader.h for the axes).

#include <memory>
#include <string>

#include "platform/render/MeshData.h"

namespace tinygltf {
class Model;
struct Primitive;
}  // namespace tinygltf

namespace platform::render {

class GltfMeshes {
 public:
  /// The triangles of `primitive` with positions, normals (flat ones where the file has none),
  /// texture coordinates of set `uvSet` and vertex colours. Throws std::runtime_error naming
  /// `what` when it is not triangles or its data does not fit its buffers.
  static std::shared_ptr<MeshData> primitive(const tinygltf::Model& model,
                                             const tinygltf::Primitive& primitive, int uvSet,
                                             const std::string& what);
};

}  // namespace platform::render
