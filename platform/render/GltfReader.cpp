/*
 * Reads a glTF model, binary or JSON, into a ModelAsset of nodes, parts, materials and pictures in
 * the game's x-mirrored frame. parse() loads the bytes and has tinygltf decode them, with
 * callbacks in place of its own file access and picture decoding. read() then walks the nodes from
 * the scene's roots with an explicit stack; meshes come from GltfMeshes and materials from Looks,
 * both made on first use and reused by later nodes. Node indices stay those of the file, so roots
 * and children need no translation. Structural errors throw std::runtime_error, while loader
 * warnings and textures without an image are only logged.
 */
#include "platform/render/GltfReader.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/GltfMeshes.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/MeshSimplify.h"

namespace platform::render {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// ---------------------------------------------------------------- file access

fs::path normalRoot(const fs::path& root) {
  fs::path r = fs::absolute(root).lexically_normal();
  // A trailing slash leaves an empty last component that would match no component of a file in
  // inside(), so "/a/assets/" is cut to "/a/assets".
  return r.has_filename() ? r : r.parent_path();
}

// Whether `file` lies inside the folder `root` (spelt out, without following links).
bool inside(const fs::path& file, const fs::path& root) {
  fs::path f = fs::absolute(file).lexically_normal();
  // Paths are compared component by component, so "/a/assets2/x" does not pass for a file in
  // "/a/assets", as it would in a comparison of text. The normalising above has already resolved
  // "..", and the test on `rest` refuses the root itself.
  auto [r, rest] = std::mismatch(root.begin(), root.end(), f.begin(), f.end());
  return r == root.end() && rest != f.end();
}

// 1 GiB, which also keeps the size within the 32-bit unsigned that parse() hands to tinygltf.
constexpr size_t kMaxFileBytes = size_t(1) << 30;

bool readBytes(const fs::path& file, std::vector<unsigned char>& out, std::string& why) {
  // Opened at its end, so that tellg() gives the size; seekg(0) goes back before the read.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    why = "cannot open the file";
    return false;
  }
  std::streamoff size = in.tellg();
  if (size < 0 || size_t(size) > kMaxFileBytes) {
    why = "the file is too large";
    return false;
  }
  out.resize(size_t(size));
  in.seekg(0);
  // An empty file succeeds with no bytes; telling that it is no model is left to the caller.
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    why = "cannot read the file";
    return false;
  }
  return true;
}

// The loader's view of the disk: a .gltf's buffers and pictures only from inside the assets
// folder (user data: its normalised path; a file outside is found, so that the refusal says
// why, but never read), paths taken as they are (no shell expansion), and never a write.
bool fileExists(const std::string& file, void*) {
  std::error_code ec;
  // The overload with an error code reports trouble as false instead of throwing through the
  // loader.
  return fs::is_regular_file(file, ec);
}

std::string expandPath(const std::string& file, void*) { return file; }

bool readWhole(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* root) {
  std::string why;
  if (!inside(file, *static_cast<const fs::path*>(root)))
    why = "it is outside the assets folder";
  else if (readBytes(file, *out, why))
    return true;
  if (err) *err += fmt::format("{}: {}\n", fs::path(file).filename().string(), why);
  return false;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are never written\n";
  return false;
}

// Pictures inside the model decode as every other picture of the game does, to RGBA.
bool decodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  std::string why;
  // An image without bytes never reaches the decoder; `why` then stays empty and the message says
  // "no bytes".
  std::optional<Picture> p =
      size > 0 ? ImageCodec::decode(std::vector<uint8_t>(bytes, bytes + size), &why) : std::nullopt;
  if (!p) {
    if (err) *err += fmt::format("image {} is not a picture ({})\n", index, why.empty() ? "no bytes" : why);
    return false;
  }
  image->width = p->width;
  image->height = p->height;
  // Four channels of 8 bits, the layout that Looks::picture() relies on when it expects width *
  // height * 4 bytes.
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(p->rgba);
  return true;
}

// tinygltf's messages, one line, without the JSON library's error codes.
std::string tidy(std::string text) {
  // "[json.exception.parse_error.101] parse error" becomes "parse error". Each pass erases one
  // marker, so the loop ends; a marker that is never closed takes the rest of the text with it.
  for (size_t at; (at = text.find("[json.exception.")) != std::string::npos;) {
    size_t end = text.find("] ", at);
    text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
  }
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? "no reason given" : text;
}

bool looksLikeJson(const std::vector<unsigned char>& bytes) {
  // A UTF-8 byte order mark, if there is one, is stepped over before the white space.
  size_t i = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  while (i < bytes.size() && std::isspace(bytes[i])) ++i;
  return i < bytes.size() && bytes[i] == '{';
}

tinygltf::Model parse(const fs::path& path, const fs::path& assetsRoot, const std::string& file) {
  std::vector<unsigned char> bytes;
  std::string why;
  if (!readBytes(path, bytes, why)) fail(why);
  // The content decides between the two forms, not the file's extension: binary glTF begins with
  // these four characters.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  if (!binary && !looksLikeJson(bytes)) fail("not a glTF file (neither binary glTF nor glTF JSON)");

  fs::path root = normalRoot(assetsRoot);
  tinygltf::TinyGLTF loader;
  // The loader keeps only the address of `root`, which readWhole() gets back as its user data, so
  // `root` has to live until loading is over.
  loader.SetFsCallbacks({&fileExists, &expandPath, &readWhole, &refuseWrite, &root});
  loader.SetImageLoader(&decodeImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  // The folder against which the loader resolves the relative names of buffers and pictures.
  const std::string base = fs::absolute(path).parent_path().string();
  bool ok = false;
  try {
    ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size()), base)
                : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                             unsigned(bytes.size()), base);
  } catch (const std::exception& e) {
    // An exception during loading joins the same path as a plain failure, so the caller sees one
    // kind of message.
    ok = false;
    err += e.what();
  }
  if (!ok) fail("damaged glTF: " + tidy(err));
  if (!warn.empty()) logWarning("{}: {}", file, tidy(warn));
  return model;
}

// "mesh 2 \"Wheel\"", or "mesh 2" when it has no name.
std::string label(const char* kind, int index, const std::string& name) {
  return name.empty() ? fmt::format("{} {}", kind, index) : fmt::format("{} {} \"{}\"", kind, index, name);
}

// ---------------------------------------------------------------- poses

void checkFinite(const std::vector<double>& values, const std::string& what) {
  // An empty list passes, so properties the node does not have need no test before the call.
  for (double v : values)
    if (!std::isfinite(v)) fail(what + " holds a value that is not a finite number");
}

Quat fromRotationMatrix(const double r[3][3]) {
  // r[row][column]; Shepperd's method, picking the largest of w, x, y, z to divide by.
  double tr = r[0][0] + r[1][1] + r[2][2], x, y, z, w;
  // For a rotation matrix each branch makes s at least 2, so no division comes near zero. A
  // quarter turn about z has r[0][1] = -1, r[1][0] = 1 and r[2][2] = 1: the trace is 1, s about
  // 2.83, and w and z both come out at about 0.707.
  if (tr > 0) {
    double s = std::sqrt(tr + 1) * 2;
    w = s / 4, x = (r[2][1] - r[1][2]) / s, y = (r[0][2] - r[2][0]) / s, z = (r[1][0] - r[0][1]) / s;
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    double s = std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]) * 2;
    w = (r[2][1] - r[1][2]) / s, x = s / 4, y = (r[0][1] + r[1][0]) / s, z = (r[0][2] + r[2][0]) / s;
  } else if (r[1][1] > r[2][2]) {
    double s = std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]) * 2;
    w = (r[0][2] - r[2][0]) / s, x = (r[0][1] + r[1][0]) / s, y = s / 4, z = (r[1][2] + r[2][1]) / s;
  } else {
    double s = std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]) * 2;
    w = (r[1][0] - r[0][1]) / s, x = (r[0][2] + r[2][0]) / s, y = (r[1][2] + r[2][1]) / s, z = s / 4;
  }
  return Quat{float(x), float(y), float(z), float(w)}.normalized();
}

// A node's local pose in the game's frame. A matrix is mirrored (S·M·S) and taken apart into
// translation, rotation and scale; a mirroring matrix keeps its mirror in a negative x scale.
void readPose(const tinygltf::Node& n, ModelNode& out, const std::string& what) {
  checkFinite(n.matrix, what + " matrix");
  checkFinite(n.translation, what + " translation");
  checkFinite(n.rotation, what + " rotation");
  checkFinite(n.scale, what + " scale");
  // A matrix wins over separate translation, rotation and scale, which are then not looked at
  // beyond the finite check.
  if (!n.matrix.empty()) {
    if (n.matrix.size() != 16) fail(what + ": a matrix needs 16 numbers");
    auto at = [&](int row, int col) {
      // The 16 numbers are stored column by column. Mirroring on both sides flips the sign where
      // exactly one of row and column is 0: the x translation at (0, 3) flips, while (0, 0) flips
      // twice and stays.
      return n.matrix[size_t(col * 4 + row)] * ((row == 0) != (col == 0) ? -1.0 : 1.0);
    };
    out.position = {float(at(0, 3)), float(at(1, 3)), float(at(2, 3))};
    double c[3][3], len[3];
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < 3; ++row) c[col][row] = at(row, col);
      // The length of a column is the scale along that axis.
      len[col] = std::sqrt(c[col][0] * c[col][0] + c[col][1] * c[col][1] + c[col][2] * c[col][2]);
    }
    double det = c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) -
                 c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
                 c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0]);
    // Lengths are positive and would lose a reflection. For a matrix that only negates x, det is
    // -1 and the scale becomes (-1, 1, 1); dividing column 0 by -1 below then leaves the identity,
    // a proper rotation.
    if (det < 0) len[0] = -len[0];
    out.scale = {float(len[0]), float(len[1]), float(len[2])};
    // An axis flattened to nothing cannot be divided by its length, so the node keeps position and
    // scale and the rotation it had before.
    if (std::abs(len[0]) < 1e-12 || std::abs(len[1]) < 1e-12 || std::abs(len[2]) < 1e-12) return;
    double r[3][3];
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) r[row][col] = c[col][row] / len[col];
    out.rotation = fromRotationMatrix(r);
    return;
  }
  if (!n.translation.empty()) {
    if (n.translation.size() != 3) fail(what + ": a translation needs 3 numbers");
    out.position = {-float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
  }
  if (!n.rotation.empty()) {
    if (n.rotation.size() != 4) fail(what + ": a rotation needs 4 numbers");
    // The mirror keeps the x part and negates y and z: a quarter turn about y, (0, 0.71, 0, 0.71),
    // becomes (0, -0.71, 0, 0.71), the opposite turn.
    out.rotation =
        Quat{float(n.rotation[0]), -float(n.rotation[1]), -float(n.rotation[2]), float(n.rotation[3])}
            .normalized();
  }
  if (!n.scale.empty()) {
    if (n.scale.size() != 3) fail(what + ": a scale needs 3 numbers");
    // Scale needs no change, because negating x on both sides of a diagonal matrix cancels out.
    out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
  }
}

std::string objectName(const std::string& name, const std::string& fallback) {
  if (name.empty()) return fallback;
  std::string out = name;
  std::replace(out.begin(), out.end(), '/', '_');  // a slash would read as a path
  return out;
}

// ---------------------------------------------------------------- materials

float toSrgb(double linear) {
  // The base colour factors are linear in glTF, so they are encoded here; 0.2 becomes about 0.485.
  double c = std::clamp(linear, 0.0, 1.0);
  return float(c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// What a model's materials and pictures become, read on first use.
struct Looks {
  // The first three members are references, so the model, the prefix and the asset must outlive
  // this object.
  const tinygltf::Model& model;
  const std::string& keyPrefix;
  ModelAsset& out;
  std::map<int, size_t> materials;      // glTF index -> index in out.materials
  std::map<int, std::string> pictures;  // glTF image index -> key

  // The index must already be in range, as material() makes sure before it calls.
  std::string picture(int image) {
    if (auto it = pictures.find(image); it != pictures.end()) return it->second;
    const tinygltf::Image& img = model.images[size_t(image)];
    // The buffer must hold exactly four bytes a pixel, 16 for a 2 × 2 picture.
    if (img.image.empty() || img.width <= 0 || img.height <= 0 ||
        img.image.size() != size_t(img.width) * size_t(img.height) * 4)
      fail(fmt::format("image {} holds no picture", image));
    auto p = std::make_shared<Picture>();
    p->width = img.width, p->height = img.height, p->rgba = img.image;
    // The prefix and the file's own index form the key: with prefix "car", image 3 is
    // "car/image/3".
    std::string key = fmt::format("{}/image/{}", keyPrefix, image);
    out.pictures.push_back({key, std::move(p)});
    return pictures[image] = key;
  }

  // The reference points into out.materials and may dangle once a further material is added, so
  // use it before the next call.
  const ModelMaterial& material(int index) {
    if (auto it = materials.find(index); it != materials.end()) return out.materials[it->second];
    if (index < 0 || size_t(index) >= model.materials.size())
      fail(fmt::format("there is no material {} ({} in the file)", index, model.materials.size()));
    const tinygltf::Material& g = model.materials[size_t(index)];
    const std::string what = label("material", index, g.name);
    ModelMaterial mm{fmt::format("{}/material/{}", keyPrefix, index), g.name, {}};
    Material& m = mm.material;
    m.name = g.name;
    const auto& pbr = g.pbrMetallicRoughness;
    // All four numbers are read below without another check.
    if (pbr.baseColorFactor.size() != 4) fail(what + ": a base colour needs 4 numbers");
    checkFinite(pbr.baseColorFactor, what + " base colour");
    const auto& f = pbr.baseColorFactor;
    m.color = {toSrgb(f[0]), toSrgb(f[1]), toSrgb(f[2]), float(std::clamp(f[3], 0.0, 1.0))};
    m.metallic = float(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    m.roughness = float(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    m.doubleSided = g.doubleSided;
    m.unlit = g.extensions.count("KHR_materials_unlit") > 0;
    if (g.alphaMode == "BLEND") {
      m.transparent = true;
    } else if (g.alphaMode == "MASK") {
      m.cutout = true;
      m.color.a = 1;  // the cut-off reads the texture's alpha; a faint colour would blend instead
    } else if (g.alphaMode == "OPAQUE") {
      m.color.a = 1;  // glTF ignores alpha here
    } else {
      fail(what + ": unknown alpha mode \"" + g.alphaMode + "\"");
    }
    if (int t = pbr.baseColorTexture.index; t >= 0) {
      if (size_t(t) >= model.textures.size()) fail(fmt::format("{}: there is no texture {}", what, t));
      int source = model.textures[size_t(t)].source;
      if (source >= 0 && size_t(source) >= model.images.size())
        fail(fmt::format("{}: texture {} shows image {}, which is not there", what, t, source));
      if (source >= 0)
        m.texture = picture(source);
      else
        logWarning("{}: texture {} has no picture this game reads; drawn untextured", what, t);
    }
    // The size before the push is the index the new entry gets. It is noted only now, after the
    // checks that can throw.
    materials[index] = out.materials.size();
    out.materials.push_back(std::move(mm));
    return out.materials.back();
  }

  // The TEXCOORD set the material's base-colour texture reads.
  int uvSet(int index) const {
    // An index out of range, including the -1 of a primitive without a material, reads set 0 here;
    // a wrong index of 0 or more is refused later by material().
    if (index < 0 || size_t(index) >= model.materials.size()) return 0;
    return std::max(0, model.materials[size_t(index)].pbrMetallicRoughness.baseColorTexture.texCoord);
  }
};

// Extensions a file may require that change nothing this reader depends on.
bool readable(const std::string& extension) {
  // Quantised meshes store positions and normals as integers, which Elements::get() in
  // GltfMeshes.cpp already turns into floats.
  return extension == "KHR_materials_unlit" || extension == "KHR_mesh_quantization";
}

}  // namespace

ModelAsset GltfReader::read(const fs::path& path, const fs::path& assetsRoot, const std::string& file,
                            const std::string& keyPrefix) {
  const tinygltf::Model model = parse(path, assetsRoot, file);
  // Only extensions the file requires stop the reading; those it merely uses are let through.
  for (const std::string& e : model.extensionsRequired)
    if (!readable(e)) fail("it requires the extension " + e + ", which this game does not read");

  ModelAsset out;
  out.file = file;
  Looks looks{model, keyPrefix, out, {}, {}};
  const size_t count = model.nodes.size();

  // The roots: the default scene's (or the first scene's), or, without scenes, every node
  // that is nobody's child.
  std::vector<int> parents(count, -1);
  for (size_t i = 0; i < count; ++i)
    for (int c : model.nodes[i].children) {
      if (c < 0 || size_t(c) >= count) fail(fmt::format("node {} has a child {} that is not there", i, c));
      // One parent a node still allows a closed ring, such as 0 -> 1 -> 0, but no node of a ring
      // can be a root, so the walk never enters one.
      if (parents[size_t(c)] >= 0)
        fail(fmt::format("node {} has two parents: the nodes do not form a tree", c));
      parents[size_t(c)] = int(i);
    }
  if (!model.scenes.empty()) {
    // A default scene that is missing or out of range falls back to scene 0.
    int s =
        model.defaultScene >= 0 && size_t(model.defaultScene) < model.scenes.size() ? model.defaultScene : 0;
    out.roots = model.scenes[size_t(s)].nodes;
  } else {
    for (size_t i = 0; i < count; ++i)
      if (parents[i] < 0) out.roots.push_back(int(i));
  }
  for (int r : out.roots) {
    if (r < 0 || size_t(r) >= count) fail(fmt::format("the scene names node {}, which is not there", r));
    if (parents[size_t(r)] >= 0) fail(fmt::format("the scene's root node {} is the child of another", r));
  }

  // Every node the scene reaches, each once (a cycle, or a node shared by two roots, is refused).
  out.nodes.resize(count);
  std::vector<char> seen(count, 0);
  std::map<std::pair<int, size_t>, ModelPart> made;  // (mesh, primitive): read once, shared by nodes
  // Pushed in reverse so that they are popped in file order: roots 4 and 7 go on as 7, 4, and 4 is
  // handled first. Children are pushed the same way.
  std::vector<int> stack(out.roots.rbegin(), out.roots.rend());
  size_t parts = 0;
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    // Every node has at most one parent and no root has any, so what is left to end up here is a
    // root the scene lists twice.
    if (seen[size_t(i)]) fail(fmt::format("node {} is reached twice: the nodes do not form a tree", i));
    seen[size_t(i)] = 1;
    const tinygltf::Node& g = model.nodes[size_t(i)];
    ModelNode& n = out.nodes[size_t(i)];
    const std::string what = label("node", i, g.name);
    n.name = objectName(g.name, fmt::format("Node {}", i));
    readPose(g, n, what);
    n.children = g.children;
    for (auto it = g.children.rbegin(); it != g.children.rend(); ++it) stack.push_back(*it);
    if (g.mesh < 0) continue;
    if (size_t(g.mesh) >= model.meshes.size()) fail(fmt::format("{}: there is no mesh {}", what, g.mesh));
    const tinygltf::Mesh& mesh = model.meshes[size_t(g.mesh)];
    for (size_t k = 0; k < mesh.primitives.size(); ++k) {
      // try_emplace leaves an existing entry alone and then gives `fresh` as false, so a mesh used
      // by ten nodes is converted once.
      auto [it, fresh] = made.try_emplace({g.mesh, k});
      ModelPart& part = it->second;
      if (fresh) {
        const tinygltf::Primitive& p = mesh.primitives[k];
        const std::string pwhat = label("mesh", g.mesh, mesh.name) + fmt::format(" primitive {}", k);
        part.mesh = GltfMeshes::primitive(model, p, looks.uvSet(p.material), pwhat);
        part.levels = coarserLevelsOf(*part.mesh);
        if (p.material >= 0) {
          const ModelMaterial& m = looks.material(p.material);
          part.material = m.key;
          part.name = objectName(m.name, "");
        }
        // Reached when the primitive has no material or its material has no name.
        if (part.name.empty()) part.name = fmt::format("Part {}", k);
      }
      // An empty mesh stays in `made`, so it is not read again, but the node gets no part for it.
      if (!part.mesh->vertices.empty()) n.parts.push_back(part);
    }
    parts += n.parts.size();
  }
  // Counted over the reached nodes only, so a file whose meshes all hang outside the chosen scene
  // is refused as well.
  if (parts == 0) fail("it holds no mesh to draw");
  return out;
}

}  // namespace platform::render
