#pragma once
// Every model file read in this process, each read once: the 48 traffic cars of four models
// share four ModelAssets, and with them each part's MeshData and each picture, so the renderer
// batches them. A file is read again only once it changed on disk (its size or time); a file
// that could not be read is tried again at its next use. The renderer's RenderAssets finds the
// models' materials and pictures here by key, for names the catalogue does not have.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/ModelAsset.h"

namespace platform::render {

class ModelLibrary {
 public:
  /// The model in `file` (relative, inside `assetsRoot`: "models/limousine.glb"). Throws
  /// std::runtime_error with the reason: not there, outside the folder, not glTF, damaged, ...
  static std::shared_ptr<const ModelAsset> load(const std::filesystem::path& assetsRoot,
                                                const std::string& file);
  /// A material of a model read here, by its key; nullopt for any other name.
  static std::optional<Material> material(std::string_view key);
  /// A picture of a model read here, by its key; null for any other name.
  static std::shared_ptr<const Picture> picture(std::string_view key);
};

}  // namespace platform::render
