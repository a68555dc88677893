#pragma once
// The renderer's textures and materials by name, made on first use and kept:
//   - procedural textures (ProceduralTextures), pictures under the assets folder,
//   - catalogue sprites: {"name", "color"} a plain colour, {"file": "pictures/x.png"} a picture,
//     {"texture": "circle"} a procedural texture; "color" tints the latter two as well,
//   - catalogue materials (Material.h),
//   - the materials and pictures of models (ModelLibrary), by their keys,
//   - run-time textures (captured or downloaded pictures) by id.
// A name that resolves to nothing logs one warning and draws white.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Picture.h"

namespace platform::scene {
class AssetCatalogue;
}

namespace platform::render {

/// A texture on the GPU.
struct GpuTexture {
  unsigned id = 0;
  int width = 1, height = 1;
};

/// A catalogue sprite: its texture and the colour it is tinted with.
struct SpriteLook {
  const GpuTexture* texture = nullptr;
  Color tint{};
  /// Width / height of its picture (1 for a plain colour).
  float aspect = 1;
};

class RenderAssets {
 public:
  RenderAssets();
  ~RenderAssets();
  RenderAssets(const RenderAssets&) = delete;
  RenderAssets& operator=(const RenderAssets&) = delete;

  /// Where catalogue entries and files come from (the catalogue may be null: none yet).
  void setSource(const scene::AssetCatalogue* catalogue, std::filesystem::path assetsDir);
  /// A 1 × 1 white texture.
  const GpuTexture& white();
  /// Texture by name: procedural, then catalogue sprite, then a file under the assets folder.
  const GpuTexture& texture(std::string_view name);
  /// A catalogue sprite by name.
  SpriteLook sprite(std::string_view name);
  /// A catalogue material by name (an unknown one: plain white, with one warning).
  const Material& material(std::string_view name);

  /// Keeps `picture` as a run-time texture; returns its id (from 1).
  int add(const Picture& picture);
  /// Replaces the pixels of run-time texture `id`; false when there is no such texture.
  bool replace(int id, const Picture& picture);
  /// Frees run-time texture `id` (unknown ids are ignored).
  void remove(int id);
  /// Run-time texture `id`, or null.
  const GpuTexture* runtime(int id) const;

  /// Uploads a picture as a new texture (repeating, mip-mapped).
  static GpuTexture upload(const Picture& picture);

 private:
  void warnOnce(const std::string& what);
  std::optional<Picture> picture(std::string_view name, std::string& why);

  const scene::AssetCatalogue* catalogue_ = nullptr;
  std::filesystem::path assetsDir_;
  GpuTexture white_{};
  std::unordered_map<std::string, GpuTexture> textures_;
  std::unordered_map<std::string, SpriteLook> sprites_;
  std::unordered_map<std::string, Material> materials_;
  std::map<int, GpuTexture> runtime_;
  int nextRuntime_ = 1;
  std::unordered_map<std::string, bool> warned_;
};

}  // namespace platform::render
