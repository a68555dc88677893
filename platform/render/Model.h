#pragma once
// A glTF 2.0 model shown by a scene object: `file` names it under the assets folder
// ("models/limousine.glb"). When the scene or template holding it builds, the file is read
// (once per file: see ModelLibrary) and the model's nodes become child objects, dormant until
// the build wakes them: the glTF scene's root nodes are direct children of this object, each
// with the node's name and local pose, their children below them. A node's mesh is drawn by a
// MeshFilter (the part's shared MeshData) and a MeshRenderer (the part's material) on the
// node's object, or, for a mesh of several parts, on one child object per part. So the game
// finds a model's pieces by name ("WheelMesh_FL", "Leg L") as it finds any child.
//
// A file that is missing or damaged refuses the scene, naming the scene file, the object, the
// field and the reason. Changing `file` after the build changes nothing.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/scene/ReadsAssetFiles.h"

namespace platform::render {

struct ModelAsset;

class Model : public Component, public scene::ReadsAssetFiles {
 public:
  /// The model file, relative to the assets folder.
  std::string file;

  /// The model shown, or null before the build.
  const std::shared_ptr<const ModelAsset>& asset() const { return asset_; }
  /// Shows `asset` under this object (for a model made without a scene file); once only:
  /// later calls do nothing. Its objects wake at once unless a build is open.
  void show(std::shared_ptr<const ModelAsset> asset);

  void readAssetFiles(const scene::SceneFiles& files) override;

 private:
  std::shared_ptr<const ModelAsset> asset_;
};

}  // namespace platform::render
