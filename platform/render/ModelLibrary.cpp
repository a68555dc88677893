/*
 * Reads model files and hands out one shared copy of each from a process-wide table guarded by a
 * mutex. load() checks the path, compares the file's time and size with the stored entry and
 * parses it when they differ. It then publishes the asset's materials and pictures under their
 * keys, where material() and picture() look them up.
 */
#include "platform/render/ModelLibrary.h"

#include <fmt/format.h>

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "platform/render/GltfReader.h"

namespace platform::render {

namespace fs = std::filesystem;

namespace {

struct Entry {
  fs::file_time_type time{};
  uintmax_t size = 0;
  std::shared_ptr<const ModelAsset> asset;
};

struct Library {
  std::mutex mutex;
  std::unordered_map<std::string, Entry> files;  // by absolute path
  std::unordered_map<std::string, Material> materials;
  std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures;
  // Each read gets its own keys, so that a renderer's looks kept from an older read of a file
  // never stand for a newer one.
  uint64_t reads = 0;
};

Library& library() {
  static Library l;
  return l;
}

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

}  // namespace

std::shared_ptr<const ModelAsset> ModelLibrary::load(const fs::path& assetsRoot, const std::string& file) {
  if (file.empty()) fail("no model file is named");
  const fs::path relative = fs::path(file).lexically_normal();
  // Joining the assets folder with an absolute path would discard the folder, so such a name is
  // refused first.
  if (relative.is_absolute() || relative.has_root_name())
    fail("a model file is named by its path inside the assets folder");
  // Normalising moves any climb to the front: "a/../../b" becomes "../b" and is refused, while
  // "a/../b" is plain "b".
  if (relative.empty() || *relative.begin() == "..") fail("it is outside the assets folder");
  const fs::path path = fs::absolute(assetsRoot / relative).lexically_normal();
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) fail("there is no such file");
  if (!fs::is_regular_file(status)) fail("it is not a file");
  const fs::file_time_type time = fs::last_write_time(path, ec);
  const uintmax_t size = fs::file_size(path, ec);

  Library& lib = library();
  // Held through the parse as well, so two threads asking for one new file read it once; lookups
  // by key wait meanwhile.
  std::lock_guard lock(lib.mutex);
  auto it = lib.files.find(path.string());
  if (it != lib.files.end() && it->second.time == time && it->second.size == size) return it->second.asset;
  const std::string name = relative.generic_string();
  // The third read made might get the key prefix "models/limousine.glb#3". If the reader throws,
  // the older entry and its keys are still in place.
  auto asset = std::make_shared<const ModelAsset>(
      GltfReader::read(path, assetsRoot, name, fmt::format("{}#{}", name, ++lib.reads)));
  // The older asset's keys are taken from the entry, so this must come before the entry is
  // overwritten.
  if (it != lib.files.end()) {
    for (const ModelMaterial& m : it->second.asset->materials) lib.materials.erase(m.key);
    for (const ModelPicture& p : it->second.asset->pictures) lib.pictures.erase(p.key);
  }
  for (const ModelMaterial& m : asset->materials) lib.materials[m.key] = m.material;
  for (const ModelPicture& p : asset->pictures) lib.pictures[p.key] = p.picture;
  lib.files[path.string()] = {time, size, asset};
  return asset;
}

std::optional<Material> ModelLibrary::material(std::string_view key) {
  Library& lib = library();
  std::lock_guard lock(lib.mutex);
  auto it = lib.materials.find(std::string(key));
  if (it == lib.materials.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<const Picture> ModelLibrary::picture(std::string_view key) {
  Library& lib = library();
  std::lock_guard lock(lib.mutex);
  auto it = lib.pictures.find(std::string(key));
  return it == lib.pictures.end() ? nullptr : it->second;
}

}  // namespace platform::render
