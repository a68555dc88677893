#pragma once
// Reads glTF 2.0 model files: binary (.glb, with its buffers and pictures inside) or JSON
// (.gltf, whose buffers and pictures may be files beside it, inside the assets folder) into a
// ModelAsset in the game's frame.
//
// Axes: glTF is right-handed with +y up and a model's front facing +z; the game is left-handed
// with x right, y up and z forward (the car drives along +z). Mirroring x maps one onto the
// other with up and front kept, so a model's front faces the object's forward and its right
// side the object's right: positions and normals are (-x, y, z), rotations (x, -y, -z, w),
// matrices S·M·S with S = diag(-1, 1, 1); triangles are turned round (glTF's front faces are
// anticlockwise, ours clockwise). Texture v is flipped (glTF's v = 0 is the picture's top).
// glTF colour factors are linear; the game's colours are sRGB, so they are converted.
//
// Read: every node (name, translation/rotation/scale or matrix, children), each mesh's
// triangle primitives (positions; normals, or flat ones computed; the base-colour texture's
// UVs; vertex colours; indices), materials (base colour factor and texture, metallic and
// roughness factors, alpha mode, double-sidedness, KHR_materials_unlit). Not read: skins,
// morph targets, animations, cameras, lights, other textures; sampler settings (every texture
// repeats, mip-mapped); a mask's cut-off (the game's is 0.5).

#include <filesystem>
#include <string>

#include "platform/render/ModelAsset.h"

namespace platform::render {

class GltfReader {
 public:
  /// Reads the model at `path`, a file inside `assetsRoot` (a .gltf's own files must be inside
  /// it too). `file` is kept as the model's name; `keyPrefix` begins each of its material and
  /// picture keys. Throws std::runtime_error with the reason (the caller names the file): not
  /// glTF, damaged (truncated, bad JSON, data out of range), a mesh that is not triangles
  /// (points, lines), an extension it requires that is not read here, or no mesh at all.
  static ModelAsset read(const std::filesystem::path& path, const std::filesystem::path& assetsRoot,
                         const std::string& file, const std::string& keyPrefix);
};

}  // namespace platform::render
