/*
 * Loads a model and builds its node tree as scene objects below the component's own object.
 * readAssetFiles() gets the asset from ModelLibrary and passes it to show(), which creates the
 * objects and their mesh components. A set asset_ also marks the tree as built, so further calls
 * of either do nothing.
 */
#include "platform/render/Model.h"

#include <utility>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAsset.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/SceneFiles.h"

namespace platform::render {

LIMO_COMPONENT(Model) { type.field("file", &Model::file); }

namespace {

void draw(SceneObject& o, const ModelPart& part) {
  // The part's own MeshData, shared with every other object showing this model: the renderer
  // batches them by mesh and look.
  o.addComponent<MeshFilter>().setMesh(part.mesh, part.levels);
  o.addComponent<MeshRenderer>().material.name = part.material;
}

}  // namespace

void Model::readAssetFiles(const scene::SceneFiles& files) {
  if (asset_) return;
  std::shared_ptr<const ModelAsset> asset;
  try {
    asset = ModelLibrary::load(files.root(), file);
  } catch (const std::exception& e) {
    // Rethrown against the "file" field, with the shown path in front unless the field is empty.
    throw scene::AssetFileError("file", (file.empty() ? std::string() : files.shown(file) + ": ") + e.what());
  }
  show(std::move(asset));
}

void Model::show(std::shared_ptr<const ModelAsset> asset) {
  if (asset_ || !asset) return;
  asset_ = std::move(asset);
  // One wake for the whole tree once it is complete (inside a scene build, with the scene).
  World::BuildScope build(world());
  struct Todo {
    int node;
    Transform* parent;
  };
  std::vector<Todo> todo;
  // The stack pops its last entry first, so pushing in reverse creates siblings in the asset's
  // order, each parent before its children.
  for (auto it = asset_->roots.rbegin(); it != asset_->roots.rend(); ++it)
    todo.push_back({*it, &transform()});
  while (!todo.empty()) {
    // Copied rather than referenced, since pop_back() destroys the entry.
    auto [index, parent] = todo.back();
    todo.pop_back();
    const ModelNode& n = asset_->nodes[size_t(index)];
    SceneObject& o = world().createObject(n.name, parent);
    o.transform().setLocalPosition(n.position);
    o.transform().setLocalRotation(n.rotation);
    o.transform().setLocalScale(n.scale);
    // A MeshFilter holds one mesh, so several parts each need a child object. A node without parts
    // still becomes an object, carrying the transform for its children.
    if (n.parts.size() == 1) {
      draw(o, n.parts.front());
    } else {
      for (const ModelPart& part : n.parts) draw(world().createObject(part.name, &o.transform()), part);
    }
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.push_back({*it, &o.transform()});
  }
}

}  // namespace platform::render
