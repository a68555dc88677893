/*
 * Turns names from scenes into things the renderer can draw with: GPU textures, sprite looks and
 * materials. Each lookup tries its cache, then the sources in a fixed order, and falls back to
 * white with a warning logged once. Textures added at run time live apart from these under integer
 * ids. Creating, uploading and destroying all make OpenGL calls, so the context must be current
 * for them.
 */
#include "platform/render/RenderAssets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/scene/AssetCatalogue.h"

namespace platform::render {

RenderAssets::RenderAssets() { white_ = upload(Picture::filled(1, 1, 255, 255, 255)); }

RenderAssets::~RenderAssets() {
  auto drop = [](GpuTexture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
  };
  drop(white_);
  for (auto& [name, t] : textures_) drop(t);
  for (auto& [id, t] : runtime_) drop(t);
}

void RenderAssets::setSource(const scene::AssetCatalogue* catalogue, std::filesystem::path assetsDir) {
  if (catalogue == catalogue_ && assetsDir == assetsDir_) return;
  catalogue_ = catalogue;
  assetsDir_ = std::move(assetsDir);
  // These looks are built from the catalogue, so they are made afresh from the new one. References
  // handed out by material() end here.
  sprites_.clear();
  materials_.clear();
}

void RenderAssets::warnOnce(const std::string& what) {
  // The whole message is the key, so the same name failing for a different reason is logged again.
  if (warned_.emplace(what, true).second) logWarning("{}", what);
}

GpuTexture RenderAssets::upload(const Picture& p) {
  GpuTexture t;
  // An empty picture still needs a valid texture: a 0 × 0 one becomes a single white pixel from
  // the buffer's fill.
  t.width = std::max(1, p.width);
  t.height = std::max(1, p.height);
  // Rows go in bottom first, so that texture coordinate v = 0 is the bottom of the picture.
  std::vector<uint8_t> flipped(size_t(t.width) * size_t(t.height) * 4, 255);
  if (!p.empty())
    for (int y = 0; y < p.height; ++y)
      std::copy_n(p.at(0, p.height - 1 - y), size_t(p.width) * 4,
                  flipped.data() + size_t(y) * size_t(p.width) * 4);
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Sharp roads at a glancing angle, where a GPU does it for little; a software renderer pays
  // several times its frame for it, so there the plain mip-maps do.
  static const float anisotropy = [] {
    // glGetString can return null, from which a string_view must not be built. The answer is
    // worked out at the first upload and kept for the process.
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string_view name = r ? r : "";
    bool software =
        name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
    return !software && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ? 8.0f : 1.0f;
  }();
  if (anisotropy > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
  return t;
}

const GpuTexture& RenderAssets::white() { return white_; }

std::optional<Picture> RenderAssets::picture(std::string_view name, std::string& why) {
  // The order decides who wins a shared name: built-in texture, catalogue sprite, model picture,
  // then a file under the assets folder.
  if (auto p = ProceduralTextures::make(name)) return p;
  if (catalogue_) {
    if (const nlohmann::json* e = catalogue_->sprite(name)) {
      // An entry that names a file settles the search: the codec's result is returned even when it
      // is empty, with no later source tried.
      if (auto f = e->find("file"); f != e->end() && f->is_string())
        return ImageCodec::load(assetsDir_ / f->get<std::string>(), &why);
      if (auto t = e->find("texture"); t != e->end() && t->is_string())
        if (auto p = ProceduralTextures::make(t->get<std::string>())) return p;
      // A sprite with no usable picture is a plain white pixel, which its tint can colour.
      return Picture::filled(1, 1, 255, 255, 255);
    }
  }
  if (auto p = ModelLibrary::picture(name)) return *p;
  std::filesystem::path file = assetsDir_ / std::string(name);
  std::error_code ec;
  // With an empty assets folder the joined path would be the bare name, looked up in the working
  // directory; hence the check.
  if (!assetsDir_.empty() && std::filesystem::is_regular_file(file, ec)) return ImageCodec::load(file, &why);
  if (why.empty()) why = "no procedural texture, sprite or file by that name";
  return std::nullopt;
}

const GpuTexture& RenderAssets::texture(std::string_view name) {
  if (name.empty()) return white_;
  std::string key(name);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  std::string why;
  std::optional<Picture> p = picture(name, why);
  if (!p) {
    // Nothing is stored under the failed name, so the next call searches again while warnOnce()
    // keeps the log short.
    warnOnce("texture \"" + key + "\" drawn white: " + why);
    return white_;
  }
  return textures_.emplace(key, upload(*p)).first->second;
}

SpriteLook RenderAssets::sprite(std::string_view name) {
  if (name.empty()) return {&white_, {}, 1};
  std::string key(name);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  SpriteLook look{&white_, {}, 1};
  const nlohmann::json* e = catalogue_ ? catalogue_->sprite(name) : nullptr;
  if (!e) {
    warnOnce("sprite \"" + key + "\" is not in the catalogue: drawn white");
  } else {
    try {
      // If parsing throws, the tint keeps its default and the sprite's texture is still looked up
      // below.
      look.tint = Material::fromJson(*e).color;
    } catch (const std::exception& ex) {
      warnOnce("sprite \"" + key + "\": " + ex.what());
    }
    if (e->contains("file") || e->contains("texture")) {
      // Passes the sprite's own name, and picture() finds the catalogue entry from it. The look
      // then points into textures_, so entries there must stay put while sprites_ holds it.
      look.texture = &texture(key);
      // Width over height: a 200 × 100 picture gives 2.
      look.aspect = float(look.texture->width) / float(std::max(1, look.texture->height));
    }
  }
  return sprites_.emplace(key, look).first->second;
}

const Material& RenderAssets::material(std::string_view name) {
  std::string key(name);
  if (auto it = materials_.find(key); it != materials_.end()) return it->second;
  Material m;
  const nlohmann::json* e = catalogue_ && !name.empty() ? catalogue_->material(name) : nullptr;
  // The catalogue comes first; a model's material is asked for when the catalogue has no such
  // name. An empty name skips both and gives the default material without a warning.
  std::optional<Material> model = e || name.empty() ? std::nullopt : ModelLibrary::material(name);
  if (model)
    m = *model;
  else if (!name.empty() && !e)
    warnOnce("material \"" + key + "\" is not in the catalogue: drawn white");
  if (e) {
    try {
      m = Material::fromJson(*e);
    } catch (const std::exception& ex) {
      warnOnce("material \"" + key + "\": " + ex.what());
    }
  }
  // Done after parsing, which replaces the whole material and its name. A model's material keeps
  // the name it came with.
  if (!model) m.name = key;
  return materials_.emplace(key, m).first->second;
}

int RenderAssets::add(const Picture& picture) {
  // Ids count up and remove() gives none back, so an id kept after its removal does not find a
  // newer texture.
  int id = nextRuntime_++;
  runtime_[id] = upload(picture);
  return id;
}

bool RenderAssets::replace(int id, const Picture& picture) {
  auto it = runtime_.find(id);
  if (it == runtime_.end()) return false;
  glDeleteTextures(1, &it->second.id);
  // The id stays the same but the GL texture is a new one, so users should look it up again and
  // not keep the GL name.
  it->second = upload(picture);
  return true;
}

void RenderAssets::remove(int id) {
  auto it = runtime_.find(id);
  if (it == runtime_.end()) return;
  glDeleteTextures(1, &it->second.id);
  runtime_.erase(it);
}

const GpuTexture* RenderAssets::runtime(int id) const {
  auto it = runtime_.find(id);
  // The pointer leads into the table and must not be used after remove() has erased that id.
  return it == runtime_.end() ? nullptr : &it->second;
}

}  // namespace platform::render
