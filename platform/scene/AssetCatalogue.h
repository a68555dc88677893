#pragma once
// The asset catalogue (assets/catalogue.json): scene names in build order, and the sprites,
// sounds and materials scene files may name. Each entry is kept as its JSON object, so the
// renderer and audio backends read the keys they understand ("color", "file", "synth", ...).
//
//   {"scenes": ["Boot", "Level"],
//    "sprites": [{"name": "White", "color": [1, 1, 1]}, {"name": "Logo", "file": "pictures/logo.png"}],
//    "sounds": [{"name": "Click", "synth": {...}}], "materials": [{"name": "Road", "color": "#404040"}]}

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::scene {

class AssetCatalogue {
 public:
  /// Reads and checks `root`/catalogue.json, shown as `shown` in messages. Every entry needs a
  /// unique "name"; a "file" key must name a file under `root`. Throws std::runtime_error.
  static AssetCatalogue load(const std::filesystem::path& root, const std::string& shown);
  /// Checks catalogue JSON text (as `load`, without reading a file).
  static AssetCatalogue parse(std::string_view text, const std::filesystem::path& root,
                              const std::string& shown);

  AssetCatalogue(AssetCatalogue&&) noexcept;
  AssetCatalogue& operator=(AssetCatalogue&&) noexcept;
  ~AssetCatalogue();

  /// Scene names in build order (index = build index).
  const std::vector<std::string>& scenes() const { return scenes_; }
  /// Build index of a scene, or -1.
  int sceneIndex(std::string_view name) const;
  /// The entry of a sprite / sound / material (its whole JSON object), or null when unknown.
  const nlohmann::json* sprite(std::string_view name) const { return find(sprites_, name); }
  const nlohmann::json* sound(std::string_view name) const { return find(sounds_, name); }
  const nlohmann::json* material(std::string_view name) const { return find(materials_, name); }

 private:
  using Index = std::unordered_map<std::string, const nlohmann::json*>;
  AssetCatalogue();
  static const nlohmann::json* find(const Index& index, std::string_view name);

  std::unique_ptr<nlohmann::json> json_;
  std::vector<std::string> scenes_;
  Index sprites_;
  Index sounds_;
  Index materials_;
};

}  // namespace platform::scene
