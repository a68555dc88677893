/*
 * Builds a Material from a JSON catalogue entry, one key at a time, through the engine's field
 * conversion. Absent keys keep the struct's defaults, and a conversion failure is rethrown with
 * the key's name in front.
 */
#include "platform/render/Material.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/LoadContext.h"
#include "platform/core/Registry.h"
#include "platform/core/ValueConvert.h"

namespace platform::render {

namespace {

// Catalogue entries hold no object references or asset names to check.
class PlainValues : public LoadContext {
 public:
  ObjectRef object(std::string_view) override { throw FieldError("no object references here"); }
  void checkSprite(std::string_view) override {}
  void checkSound(std::string_view) override {}
  void checkMaterial(std::string_view) override {}
  void checkTemplate(std::string_view) override {}
};

// Leaves out untouched when the key is missing or null, so the default already in it stands.
template <typename T>
void read(const nlohmann::json& entry, const char* key, T& out) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return;
  PlainValues ctx;
  try {
    loadField(out, *it, ctx);
  } catch (const std::exception& e) {
    throw std::runtime_error(fmt::format("key \"{}\": {}", key, e.what()));
  }
}

}  // namespace

// Does not fill in name, which stays empty for the caller to set. An entry that is not an object
// gives an all-default material without throwing.
Material Material::fromJson(const nlohmann::json& entry) {
  Material m;
  if (!entry.is_object()) return m;
  read(entry, "color", m.color);
  read(entry, "texture", m.texture);
  read(entry, "file", m.file);
  read(entry, "tiling", m.tiling);
  read(entry, "offset", m.offset);
  read(entry, "unlit", m.unlit);
  read(entry, "transparent", m.transparent);
  read(entry, "cutout", m.cutout);
  read(entry, "doubleSided", m.doubleSided);
  read(entry, "metallic", m.metallic);
  read(entry, "roughness", m.roughness);
  return m;
}

}  // namespace platform::render
