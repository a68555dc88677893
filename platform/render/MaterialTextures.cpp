/*
 * Keeps, for each world, a map from material name to replacement texture name. of() makes the
 * system on demand, while find() also works on a const world and creates nothing.
 */
#include "platform/render/MaterialTextures.h"

#include <memory>
#include <typeindex>

namespace platform::render {

MaterialTextures& MaterialTextures::of(World& world) {
  WorldSystem& s =
      world.ownedSystem(typeid(MaterialTextures), [] { return std::make_unique<MaterialTextures>(); });
  return static_cast<MaterialTextures&>(s);
}

const MaterialTextures* MaterialTextures::find(const World& world) {
  return static_cast<const MaterialTextures*>(world.findOwnedSystem(typeid(MaterialTextures)));
}

void MaterialTextures::set(const std::string& material, const std::string& texture) {
  if (texture.empty())
    textures_.erase(material);
  else
    textures_[material] = texture;
}

// The result points into the map: a later set() of the same material changes the string in place,
// or erases it and ends the pointer's validity.
const std::string* MaterialTextures::texture(std::string_view material) const {
  auto it = textures_.find(material);
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace platform::render
