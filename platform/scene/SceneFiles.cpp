/*
 * Finds scene and template files below an assets root, keeps the parsed results and builds worlds
 * from them. loadScene and instantiate take a document from the cache or the disk, open a build
 * scope and hand the document to a SceneBuilder, which also gets this object for its own lookups.
 * The caches are filled from const methods without a lock, so callers on several threads must take
 * turns.
 */
#include "platform/scene/SceneFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneDoc.h"

namespace platform::scene {

namespace {
bool readFile(const std::filesystem::path& path, std::string& out) {
  // Binary mode keeps the bytes unchanged, so error positions match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = std::move(ss).str();
  return true;
}
}  // namespace

SceneFiles::SceneFiles(std::filesystem::path root) : root_(std::move(root)) {
  // A path ending in a separator has no filename: for "assets/" the parent path supplies "assets".
  std::filesystem::path shown = root_.has_filename() ? root_.filename() : root_.parent_path().filename();
  rootShown_ = shown.empty() ? root_.string() : shown.string();
}

SceneFiles::~SceneFiles() = default;

std::string SceneFiles::shown(std::string_view relative) const {
  return rootShown_ + "/" + std::string(relative);
}

const AssetCatalogue& SceneFiles::catalogue() const {
  // If the load throws, nothing is kept and the next call tries again.
  if (!catalogue_) catalogue_.emplace(AssetCatalogue::load(root_, shown("catalogue.json")));
  return *catalogue_;
}

std::vector<std::string> SceneFiles::sceneNames() const {
  try {
    return catalogue().scenes();
  } catch (const std::exception& e) {
    logError("no scene list: {}", e.what());
    return {};
  }
}

bool SceneFiles::hasTemplate(std::string_view name) const {
  // A template already parsed counts without a look at the disk.
  if (templates_.count(std::string(name))) return true;
  return isValidAssetName(name) &&
         std::filesystem::is_regular_file(root_ / "templates" / (std::string(name) + ".json"));
}

std::shared_ptr<const SceneDoc> SceneFiles::sceneDoc(const std::string& name) const {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
  if (catalogue().sceneIndex(name) < 0)
    throw std::runtime_error("unknown scene \"" + name + "\" (not listed in " + shown("catalogue.json") +
                             ")");
  const std::string rel = "scenes/" + name + ".json";
  std::string text;
  if (!readFile(root_ / rel, text)) throw std::runtime_error(shown(rel) + ": cannot read the scene file");
  std::shared_ptr<const SceneDoc> doc = SceneDoc::parse(text, shown(rel), name, SceneDoc::Kind::Scene);
  // Reached only after a successful parse, so a corrected file is read afresh on the next call.
  scenes_.emplace(name, doc);
  return doc;
}

std::shared_ptr<const SceneDoc> SceneFiles::templateDoc(const std::string& name) const {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  const std::string rel = "templates/" + name + ".json";
  std::string text;
  if (!isValidAssetName(name) || !readFile(root_ / rel, text))
    throw std::runtime_error("unknown template \"" + name + "\" (no file " + shown(rel) + ")");
  std::shared_ptr<const SceneDoc> doc = SceneDoc::parse(text, shown(rel), name, SceneDoc::Kind::Template);
  templates_.emplace(name, doc);
  return doc;
}

// Documents still held through a shared_ptr live on, but references obtained from catalogue()
// become invalid.
void SceneFiles::clearCache() {
  catalogue_.reset();
  scenes_.clear();
  templates_.clear();
}

void SceneFiles::loadScene(World& world, const std::string& name) {
  // Fetched before the scope opens, so a bad file fails with the world untouched. Being declared
  // first, it is also released last, after the scope has ended.
  std::shared_ptr<const SceneDoc> doc = sceneDoc(name);
  World::BuildScope scope(world);
  SceneBuilder builder(world, *this);
  builder.buildScene(*doc);
  // Everything is set: only now does the old scene go. The new objects wake as the scope ends.
  world.unloadScene();
}

SceneObject& SceneFiles::instantiate(World& world, const std::string& name, Transform* parent) {
  catalogue();  // a wrong catalogue is reported as such, not as a missing sprite
  std::shared_ptr<const SceneDoc> doc = templateDoc(name);
  World::BuildScope scope(world);
  SceneBuilder builder(world, *this);
  // The scope closes after the result is obtained, so the objects wake on the way out.
  return builder.buildTemplate(*doc, parent);
}

}  // namespace platform::scene
