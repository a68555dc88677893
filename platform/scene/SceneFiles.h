#pragma once
// Scenes and resource templates read from JSON files under an assets folder:
//   <root>/catalogue.json            scene names in build order; sprites, sounds, materials
//   <root>/scenes/<Name>.json        {"scene": "Name", "objects": [...]}
//   <root>/templates/<Name>.json     {"template": "Name", "object": {...}} ("Prefabs/X" -> a subfolder)
// A load checks the whole file (types, fields, values, references, asset names) while the new
// objects are still dormant; only then does the old scene go and the new one wake, so a wrong
// file is refused with the file, object path and field named and the running scene untouched.
// Parsed files are kept, so a template instanced many times is read once. See docs/scene-files.md.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/AssetCatalogue.h"

namespace platform::scene {

class SceneDoc;

class SceneFiles : public SceneLoader {
 public:
  /// Reads from the assets folder `root` (catalogue.json, scenes/, templates/).
  explicit SceneFiles(std::filesystem::path root);
  ~SceneFiles() override;

  /// Scene names in build order; empty, with an error logged, when the catalogue is wrong.
  std::vector<std::string> sceneNames() const override;
  /// Builds scene `name` in full, then unloads the old scene and wakes the new one. Throws
  /// std::runtime_error (file, object path, field, reason) with the running scene untouched.
  void loadScene(World& world, const std::string& name) override;
  /// Makes an instance of template `name` under `parent` (null: a root), awake on return.
  /// Throws std::runtime_error as loadScene, with nothing made.
  SceneObject& instantiate(World& world, const std::string& name, Transform* parent) override;

  /// The catalogue, read at first use; throws std::runtime_error when missing or wrong.
  const AssetCatalogue& catalogue() const;
  /// True when template `name` has a file.
  bool hasTemplate(std::string_view name) const;
  /// A parsed scene / template (cached); throws std::runtime_error when unknown or wrong.
  std::shared_ptr<const SceneDoc> sceneDoc(const std::string& name) const;
  std::shared_ptr<const SceneDoc> templateDoc(const std::string& name) const;
  /// Forgets the catalogue and every parsed file (after the files changed on disk).
  void clearCache();
  /// How a file under the root is named in messages ("assets/scenes/Level.json").
  std::string shown(std::string_view relative) const;
  /// The assets folder the files are read from.
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::string rootShown_;
  mutable std::optional<AssetCatalogue> catalogue_;
  mutable std::unordered_map<std::string, std::shared_ptr<const SceneDoc>> scenes_;
  mutable std::unordered_map<std::string, std::shared_ptr<const SceneDoc>> templates_;
};

}  // namespace platform::scene
