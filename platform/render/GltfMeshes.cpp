/*
 * Turns one glTF primitive into a MeshData whose x axis is mirrored against the file's. Each
 * accessor becomes an Elements view, indices, strips and fans are expanded to a plain triangle
 * list, and the vertices are then copied out. Checks come before reads: elements() proves that the
 * range fits its buffer, attribute() that the counts agree with POSITION, and the index loop that
 * each corner names a vertex, so the later loops read without testing again. The views point into
 * the model's buffers and must not outlive the model. A failed check throws with the caller's
 * description in front.
 */
#include "platform/render/GltfMeshes.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace platform::render {

namespace {

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

int componentBytes(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      // Zero marks a type that is not read; elements() refuses it before any size is computed from
      // it.
      return 0;
  }
}

int componentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    default:
      return 0;  // matrices: no attribute read here has them
  }
}

// An accessor's elements where they lie in their buffer, checked to fit it.
struct Elements {
  const unsigned char* data = nullptr;  // null: every value is zero (an accessor without a view)
  // The stride is the distance in bytes between the starts of two elements, larger than one
  // element where attributes are interleaved.
  size_t stride = 0, count = 0;
  int type = 0, components = 0, bytes = 0;
  bool normalized = false;

  template <typename T>
  T raw(const unsigned char* p) const {
    // Copied rather than cast, since the address may not be aligned for T.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  float get(size_t i, int c) const {
    if (!data) return 0;
    // With floats at a stride of 24, component 1 of element 2 lies at 2 * 24 + 1 * 4 = 52 bytes.
    const unsigned char* p = data + i * stride + size_t(c) * size_t(bytes);
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return raw<float>(p);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? float(p[0]) / 255.0f : float(p[0]);
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        float v = float(raw<int8_t>(p));
        // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is held at -1.
        // The short case below does the same.
        return normalized ? std::max(v / 127.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        float v = float(raw<uint16_t>(p));
        return normalized ? v / 65535.0f : v;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        float v = float(raw<int16_t>(p));
        return normalized ? std::max(v / 32767.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return float(raw<uint32_t>(p));
      default:
        return 0;
    }
  }
  // Neither `i` nor the type is checked here: `i` must be below count, and the default case reads
  // four bytes, which is why primitive() admits only the three unsigned types first.
  uint32_t index(size_t i) const {
    if (!data) return 0;
    const unsigned char* p = data + i * stride;
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[0];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return raw<uint16_t>(p);
      default:
        return raw<uint32_t>(p);
    }
  }
};

Elements elements(const tinygltf::Model& m, int index, const std::string& what) {
  if (index < 0 || size_t(index) >= m.accessors.size())
    fail(fmt::format("{}: there is no accessor {}", what, index));
  const tinygltf::Accessor& a = m.accessors[size_t(index)];
  const std::string self = fmt::format("{}: accessor {}", what, index);
  if (a.sparse.isSparse) fail(self + " is sparse, which this game does not read");
  Elements e;
  e.count = a.count;
  e.type = a.componentType;
  e.bytes = componentBytes(a.componentType);
  e.components = componentsOf(a.type);
  e.normalized = a.normalized;
  if (!e.bytes || !e.components) fail(self + " has a component type or element type this game does not read");
  // glTF defines an accessor without a view as all zeros; data stays null, count still holds, and
  // get() and index() answer 0.
  if (a.bufferView < 0) return e;
  if (size_t(a.bufferView) >= m.bufferViews.size())
    fail(fmt::format("{} names buffer view {}, which is not there", self, a.bufferView));
  const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
  if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size())
    fail(fmt::format("{}: buffer view {} names buffer {}, which is not there", what, a.bufferView, v.buffer));
  const std::vector<unsigned char>& buffer = m.buffers[size_t(v.buffer)].data;
  // Comparing the length with what is left after the offset avoids adding the two, a sum that
  // could wrap round.
  if (v.byteOffset > buffer.size() || v.byteLength > buffer.size() - v.byteOffset)
    fail(fmt::format("{}: buffer view {} runs out of range of buffer {} (bytes {} to {} of {})", what,
                     a.bufferView, v.buffer, v.byteOffset, v.byteOffset + v.byteLength, buffer.size()));
  const size_t element = size_t(e.bytes) * size_t(e.components);
  // A stride of 0 means the elements are packed with no gap.
  e.stride = v.byteStride ? v.byteStride : element;
  if (e.stride < element)
    fail(fmt::format("{}: its stride of {} bytes is less than an element", self, e.stride));
  if (e.count > 0) {
    // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
    // stride 16 fit in 44 bytes, as 2 <= 44 / 16 and 2 * 16 + 12 = 44. The division is tested
    // first so that the multiplication after it cannot overflow.
    bool fits = a.byteOffset <= v.byteLength && (e.count - 1) <= (v.byteLength - a.byteOffset) / e.stride &&
                (e.count - 1) * e.stride + element <= v.byteLength - a.byteOffset;
    if (!fits)
      fail(fmt::format("{} runs out of range of buffer view {} ({} elements from byte {} of {})", self,
                       a.bufferView, e.count, a.byteOffset, v.byteLength));
  }
  e.data = buffer.data() + v.byteOffset + a.byteOffset;
  return e;
}

std::optional<Elements> attribute(const tinygltf::Model& m, const tinygltf::Primitive& p,
                                  const std::string& name, std::initializer_list<int> components,
                                  size_t count, const std::string& what) {
  auto it = p.attributes.find(name);
  // A missing attribute is no error, as the caller has a way to do without it; one that is present
  // but of the wrong shape or count throws.
  if (it == p.attributes.end()) return std::nullopt;
  Elements e = elements(m, it->second, what + " " + name);
  if (std::find(components.begin(), components.end(), e.components) == components.end())
    fail(fmt::format("{} {}: {} components an element is not what this attribute holds", what, name,
                     e.components));
  if (e.count != count)
    fail(fmt::format("{} {}: {} elements where POSITION has {}", what, name, e.count, count));
  return e;
}

const char* modeName(int mode) {
  switch (mode) {
    case TINYGLTF_MODE_POINTS:
      return "points";
    case TINYGLTF_MODE_LINE:
      return "lines";
    case TINYGLTF_MODE_LINE_LOOP:
      return "a line loop";
    case TINYGLTF_MODE_LINE_STRIP:
      return "a line strip";
    default:
      return "an unknown mode";
  }
}

// The corners of each triangle as glTF orders them (anticlockwise seen from the front).
std::vector<uint32_t> triangles(int mode, const std::vector<uint32_t>& v) {
  std::vector<uint32_t> out;
  if (mode == TINYGLTF_MODE_TRIANGLES) {
    // Corners that do not fill a triangle are dropped: 8 corners give 8 / 3 * 3 = 6, two
    // triangles.
    out.assign(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 3 * 3));
  } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
    for (size_t i = 0; i + 2 < v.size(); ++i) {
      // Every second triangle of a strip runs the other way round, so its last two corners are
      // exchanged: corners 0 1 2 3 give (0, 1, 2) and (1, 3, 2).
      bool even = i % 2 == 0;
      out.insert(out.end(), {v[i], v[i + (even ? 1 : 2)], v[i + (even ? 2 : 1)]});
    }
  } else {  // a fan round the first corner
    // Corners 0 1 2 3 give (1, 2, 0) and (2, 3, 0), both in the fan's own direction.
    for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[i], v[i + 1], v[0]});
  }
  return out;
}

Vec3 vec3(const Elements& e, size_t i) { return {e.get(i, 0), e.get(i, 1), e.get(i, 2)}; }
// Negating one axis also reverses the winding of a triangle, so the code that stores triangles has
// to exchange two corners to match.
Vec3 mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }

// Encodes a linear value with the sRGB curve, after clamping it to 0 … 1; 0.5 becomes about 0.735.
float toSrgb(float linear) {
  float c = std::clamp(linear, 0.0f, 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

std::shared_ptr<MeshData> GltfMeshes::primitive(const tinygltf::Model& m, const tinygltf::Primitive& p,
                                                int uvSet, const std::string& what) {
  // A negative mode means the file gave none, for which glTF prescribes triangles.
  const int mode = p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode;
  if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
      mode != TINYGLTF_MODE_TRIANGLE_FAN)
    fail(fmt::format("{} is drawn as {}, and only triangles are drawn", what, modeName(mode)));
  auto pos = p.attributes.find("POSITION");
  if (pos == p.attributes.end()) fail(what + " has no POSITION");
  const Elements positions = elements(m, pos->second, what + " POSITION");
  if (positions.components != 3) fail(what + " POSITION: positions need 3 components");
  const size_t n = positions.count;
  const auto normals = attribute(m, p, "NORMAL", {3}, n, what);
  const auto uvs = attribute(m, p, "TEXCOORD_" + std::to_string(uvSet), {2}, n, what);
  const auto colors = attribute(m, p, "COLOR_0", {3, 4}, n, what);

  std::vector<uint32_t> corners;
  if (p.indices >= 0) {
    const Elements idx = elements(m, p.indices, what + " indices");
    if (idx.components != 1 || (idx.type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                idx.type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                idx.type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
      fail(what + " indices: they must be unsigned integers, one each");
    corners.resize(idx.count);
    for (size_t i = 0; i < idx.count; ++i) {
      corners[i] = idx.index(i);
      // Tested once here, because `add` reads positions and the other attributes at this index
      // without a check.
      if (corners[i] >= n)
        fail(fmt::format("{} indices: index {} is out of range ({} vertices)", what, corners[i], n));
    }
  } else {
    corners.resize(n);
    // Without indices the vertices are taken in file order, as if the indices were 0, 1, 2 and so
    // on.
    for (size_t i = 0; i < n; ++i) corners[i] = uint32_t(i);
  }
  const std::vector<uint32_t> tri = triangles(mode, corners);

  auto mesh = std::make_shared<MeshData>();
  MeshData& d = *mesh;
  // Vertex `i` of the file as a vertex of the mesh; `normal` overrides the file's.
  auto add = [&](uint32_t i, const Vec3* normal) {
    Vec3 p3 = vec3(positions, i);
    if (!std::isfinite(p3.x) || !std::isfinite(p3.y) || !std::isfinite(p3.z))
      fail(fmt::format("{} POSITION: vertex {} is not a finite point", what, i));
    d.vertices.push_back(mirrored(p3));
    // `normal` may be null only when the file has normals, since *normals is read then.
    Vec3 nrm = normal ? *normal : mirrored(vec3(*normals, i)).normalized();
    // A normal without length has no direction and becomes up; the test is false for NaN as well,
    // so that case ends here too.
    d.normals.push_back(nrm.lengthSquared() > 0 ? nrm : Vec3::up());
    // glTF measures v from the top of the picture, the mesh from the bottom: 0.25 becomes 0.75.
    if (uvs) d.uv.push_back({uvs->get(i, 0), 1 - uvs->get(i, 1)});
    if (colors) {
      // Only the colour channels go through the sRGB curve; alpha is merely clamped, and is 1
      // where the file stores three components.
      d.colors.push_back({toSrgb(colors->get(i, 0)), toSrgb(colors->get(i, 1)), toSrgb(colors->get(i, 2)),
                          colors->components == 4 ? std::clamp(colors->get(i, 3), 0.0f, 1.0f) : 1.0f});
    }
  };
  if (normals) {
    d.vertices.reserve(n);
    for (uint32_t i = 0; i < n; ++i) add(i, nullptr);
    d.triangles.reserve(tri.size());
    // The second and third corners trade places to make up for the mirrored x. Vertices keep their
    // file order here, so the file's indices stay good.
    for (size_t t = 0; t + 2 < tri.size(); t += 3)
      d.triangles.insert(d.triangles.end(), {int(tri[t]), int(tri[t + 2]), int(tri[t + 1])});
  } else {
    // Flat normals, as glTF asks where a mesh has none: each triangle gets its own corners.
    d.vertices.reserve(tri.size());
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
      Vec3 a = vec3(positions, tri[t]), b = vec3(positions, tri[t + 1]), c = vec3(positions, tri[t + 2]);
      // The cross product is taken in the file's frame and mirrored afterwards. For a = (0, 0, 0),
      // b = (1, 0, 0), c = (0, 1, 0) it is (0, 0, 1) and stays so when mirrored; edges mirrored
      // first would give (0, 0, -1), pointing into the surface.
      Vec3 face = mirrored(cross(b - a, c - a).normalized());
      // Read before `add` appends the three corners, so it is the index of the first of them.
      int first = int(d.vertices.size());
      for (size_t k = 0; k < 3; ++k) add(tri[t + k], &face);
      d.triangles.insert(d.triangles.end(), {first, first + 2, first + 1});
    }
  }
  d.markChanged();
  return mesh;
}

}  // namespace platform::render
