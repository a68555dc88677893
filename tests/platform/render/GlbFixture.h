#pragma once
// Small binary glTF files made by hand in a test: a JSON document to edit freely (damaged files
// too) and one binary chunk that buffer views are appended to.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

class GlbFixture {
 public:
  nlohmann::json doc = {{"asset", {{"version", "2.0"}}}};
  std::vector<uint8_t> bin;

  /// A buffer view over `bytes` appended to the binary chunk; its index.
  int view(const void* data, size_t bytes) {
    while (bin.size() % 4) bin.push_back(0);
    size_t offset = bin.size();
    bin.resize(offset + bytes);
    std::memcpy(bin.data() + offset, data, bytes);
    return push("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
  }
  /// A float accessor of `components` per element ("VEC3" for 3); its index.
  int floats(const std::vector<float>& v, int components) {
    static const char* types[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
    int bv = view(v.data(), v.size() * sizeof(float));
    nlohmann::json a = {{"bufferView", bv},
                        {"componentType", 5126},
                        {"count", v.size() / size_t(components)},
                        {"type", types[components]}};
    if (components == 3) {  // POSITION accessors carry their bounds
      std::vector<float> lo(3, 1e30f), hi(3, -1e30f);
      for (size_t i = 0; i < v.size(); ++i)
        lo[i % 3] = std::min(lo[i % 3], v[i]), hi[i % 3] = std::max(hi[i % 3], v[i]);
      a["min"] = lo, a["max"] = hi;
    }
    return push("accessors", a);
  }
  int indices(const std::vector<uint16_t>& v) {
    int bv = view(v.data(), v.size() * sizeof(uint16_t));
    return push("accessors",
                {{"bufferView", bv}, {"componentType", 5123}, {"count", v.size()}, {"type", "SCALAR"}});
  }
  /// A texture showing PNG bytes stored in the binary chunk; its index.
  int texture(const std::vector<uint8_t>& png) {
    int bv = view(png.data(), png.size());
    int image = push("images", {{"bufferView", bv}, {"mimeType", "image/png"}});
    return push("textures", {{"source", image}});
  }
  int push(const char* list, nlohmann::json item) {
    doc[list].push_back(std::move(item));
    return int(doc[list].size()) - 1;
  }

  /// The .glb bytes: header, JSON chunk, binary chunk.
  std::vector<uint8_t> glb() const {
    nlohmann::json d = doc;
    if (!bin.empty()) d["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
    return glbOf(d.dump(), bin);
  }
  static std::vector<uint8_t> glbOf(std::string json, std::vector<uint8_t> binary) {
    while (json.size() % 4) json.push_back(' ');
    while (binary.size() % 4) binary.push_back(0);
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    uint32_t total = 12 + 8 + uint32_t(json.size()) + (binary.empty() ? 0 : 8 + uint32_t(binary.size()));
    u32(0x46546C67), u32(2), u32(total);
    u32(uint32_t(json.size())), u32(0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    if (!binary.empty()) {
      u32(uint32_t(binary.size())), u32(0x004E4942);
      out.insert(out.end(), binary.begin(), binary.end());
    }
    return out;
  }

  static void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  /// A unit box round the origin, 24 corners with outward normals and UVs, anticlockwise seen
  /// from outside as glTF draws fronts: {positions, normals, uvs, indices}.
  struct Box {
    std::vector<float> positions, normals, uvs;
    std::vector<uint16_t> indices;
  };
  static Box box() {
    Box b;
    // Each face: its normal n and two axes u, v with u × v = n.
    const float faces[6][9] = {{1, 0, 0, 0, 0, -1, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 1, 0},
                               {0, 1, 0, 0, 0, 1, 1, 0, 0},  {0, -1, 0, 1, 0, 0, 0, 0, 1},
                               {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
      uint16_t first = uint16_t(b.positions.size() / 3);
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& c : corners) {
        for (int k = 0; k < 3; ++k) {
          b.positions.push_back(0.5f * f[k] + 0.5f * c[0] * f[3 + k] + 0.5f * c[1] * f[6 + k]);
          b.normals.push_back(f[k]);
        }
        b.uvs.push_back(0.5f + 0.5f * c[0]);
        b.uvs.push_back(0.5f - 0.5f * c[1]);
      }
      for (uint16_t i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(uint16_t(first + i));
    }
    return b;
  }
};

}  // namespace testing_support
