/*
 * Turns the text of a catalogue into checked lookup tables. load reads the file and hands its text
 * to parse, which keeps the parsed JSON in json_ and fills the scene list and three name indexes
 * from it. Those indexes hold pointers into that JSON, so an entry handed out lives only as long
 * as the catalogue that owns it. A failed check throws, so the caller gets either a complete
 * catalogue or none.
 */
#include "platform/scene/AssetCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/scene/SceneDoc.h"

namespace platform::scene {

using nlohmann::json;

// Defined here because the header only forward-declares json, and destroying the unique_ptr needs
// the complete type. Moving keeps the index pointers good: the JSON sits on the heap and only its
// ownership changes hands.
AssetCatalogue::AssetCatalogue() = default;
AssetCatalogue::AssetCatalogue(AssetCatalogue&&) noexcept = default;
AssetCatalogue& AssetCatalogue::operator=(AssetCatalogue&&) noexcept = default;
AssetCatalogue::~AssetCatalogue() = default;

AssetCatalogue AssetCatalogue::load(const std::filesystem::path& root, const std::string& shown) {
  std::ifstream in(root / "catalogue.json", std::ios::binary);
  if (!in) throw std::runtime_error(shown + ": cannot read the asset catalogue");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), root, shown);
}

AssetCatalogue AssetCatalogue::parse(std::string_view text, const std::filesystem::path& root,
                                     const std::string& shown) {
  auto fail = [&](const std::string& what) { throw std::runtime_error(shown + ": " + what); };
  AssetCatalogue c;
  try {
    c.json_ = std::make_unique<json>(json::parse(text.begin(), text.end()));
  } catch (const json::parse_error& e) {
    fail(std::string("JSON syntax error: ") + e.what());
  }
  const json& j = *c.json_;
  if (!j.is_object()) fail("expected an object {\"scenes\", \"sprites\", \"sounds\", \"materials\"}");
  // Each of the four sections may be absent, but a misspelt one is refused here instead of being
  // silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scenes" && it.key() != "sprites" && it.key() != "sounds" && it.key() != "materials")
      fail("unknown key \"" + it.key() + "\" (expected scenes, sprites, sounds, materials)");

  if (auto it = j.find("scenes"); it != j.end()) {
    if (!it->is_array()) fail("\"scenes\" must be a list of scene names");
    for (const json& s : *it) {
      if (!s.is_string() || !isValidAssetName(s.get_ref<const std::string&>()))
        fail("\"scenes\": bad scene name " + s.dump());
      const std::string& name = s.get_ref<const std::string&>();
      // Searches only the names accepted so far, so the second of two equal names fails. A scene's
      // position in this list is its build index.
      if (c.sceneIndex(name) >= 0) fail("\"scenes\": \"" + name + "\" listed twice");
      c.scenes_.push_back(name);
    }
  }

  auto entries = [&](const char* kind, Index& index) {
    auto it = j.find(kind);
    if (it == j.end()) return;
    if (!it->is_array()) fail(std::string("\"") + kind + "\" must be a list of {\"name\": ...} entries");
    for (const json& e : *it) {
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
          e["name"].get_ref<const std::string&>().empty())
        fail(std::string("\"") + kind + "\": each entry needs a \"name\", found " + e.dump());
      const std::string& name = e["name"].get_ref<const std::string&>();
      // Without a "file" key the entry is accepted on its name alone. The path's form is checked
      // before it is joined to root, so the disk is asked only about valid names.
      if (auto f = e.find("file"); f != e.end()) {
        if (!f->is_string() || !isValidAssetName(f->get_ref<const std::string&>()))
          fail(std::string("\"") + kind + "\" \"" + name +
               "\": \"file\" must be a path under the assets folder");
        if (!std::filesystem::is_regular_file(root / f->get_ref<const std::string&>()))
          fail(std::string("\"") + kind + "\" \"" + name + "\": no file \"" +
               f->get_ref<const std::string&>() + "\"");
      }
      // emplace leaves an existing entry alone and reports false, which exposes the duplicate. The
      // stored address stays good because the JSON is not changed after parsing.
      if (!index.emplace(name, &e).second)
        fail(std::string("\"") + kind + "\": \"" + name + "\" listed twice");
    }
  };
  entries("sprites", c.sprites_);
  entries("sounds", c.sounds_);
  entries("materials", c.materials_);
  return c;
}

int AssetCatalogue::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == name) return static_cast<int>(i);
  return -1;
}

// The index is keyed by std::string without lookup by view, so a temporary string is made for each
// search.
const json* AssetCatalogue::find(const Index& index, std::string_view name) {
  auto it = index.find(std::string(name));
  return it == index.end() ? nullptr : it->second;
}

}  // namespace platform::scene
