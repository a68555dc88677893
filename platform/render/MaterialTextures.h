#pragma once
// Run-time replacements of catalogue materials' main textures, for one world: the garage
// repaints the car by giving its paint material another texture, and every renderer that uses
// the material shows it. A renderer's own `texture` or run-time picture still wins.
//
//   platform::render::MaterialTextures::of(world()).set("LimoPaint", "Paint3");

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/World.h"

namespace platform::render {

class MaterialTextures : public WorldSystem {
 public:
  /// The replacements of `world`, made on the first call; they live as long as the world.
  static MaterialTextures& of(World& world);
  /// The replacements of `world`, or null when nothing was ever replaced there.
  static const MaterialTextures* find(const World& world);

  /// Material `material` draws with texture `texture` from now on (a texture or sprite name, as
  /// a catalogue material's "texture"); an empty `texture` restores the catalogue's.
  void set(const std::string& material, const std::string& texture);
  /// The replacement texture of `material`, or null when it draws with its own.
  const std::string* texture(std::string_view material) const;

 private:
  // Looked up for every drawn object each frame: by string_view, without making a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> textures_;
};

}  // namespace platform::render
