#pragma once
// A model file as the engine keeps it once read (GltfReader): its node hierarchy with each
// node's name and local pose in the game's frame, each node's mesh as parts (one per glTF
// primitive), and the materials and pictures those parts use. It is read once per file and
// shared by every object showing it, so its meshes are shared too: the renderer draws all the
// cars of one model with one call per part. Materials and pictures are known to the renderer
// by key (RenderAssets asks the ModelLibrary for names the catalogue does not have).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/Picture.h"

namespace platform::render {

/// One glTF primitive: a mesh drawn with one material.
struct ModelPart {
  /// Shared by every object showing the model; never edited once read.
  std::shared_ptr<MeshData> mesh;
  /// Coarser versions of `mesh` for when it is small on screen (MeshSimplify), finest first.
  std::vector<MeshLevel> levels;
  /// Material key (see ModelAsset::materials); empty: plain white.
  std::string material;
  /// The object's name when its node has several parts (the material's name, or "Part <k>").
  std::string name;
};

struct ModelNode {
  std::string name;
  /// Local pose relative to the parent node (or to the object holding the model).
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  /// Empty for a node without a mesh. Several: one child object each.
  std::vector<ModelPart> parts;
  /// Indices into ModelAsset::nodes, in the file's order.
  std::vector<int> children;
};

/// A material of the model under the key its parts name.
struct ModelMaterial {
  std::string key;
  std::string name;  ///< as the file names it
  Material material;
};

/// A picture of the model (a texture's image) under the key its materials' `texture` names.
struct ModelPicture {
  std::string key;
  std::shared_ptr<const Picture> picture;
};

struct ModelAsset {
  /// The file as a scene names it ("models/limousine.glb").
  std::string file;
  std::vector<ModelNode> nodes;
  /// The scene's root nodes: they become direct children of the object holding the model.
  std::vector<int> roots;
  std::vector<ModelMaterial> materials;
  std::vector<ModelPicture> pictures;
};

}  // namespace platform::render
