#pragma once
// How a surface looks, read from a catalogue material entry:
//   {"name": "Road", "color": "#404040", "texture": "asphalt", "tiling": [4, 40]}
// Keys (all optional):
//   "color"        colour multiplied into the texture (default white)
//   "texture"      a procedural texture (ProceduralTextures: "asphalt", "lane-markings", "grass",
//                  "windows", "stripes", "checker", "smoke", "white") or a catalogue sprite name
//   "file"         a picture under assets/ (PNG or JPEG), used when "texture" is absent
//   "tiling"       [u, v] repeats of the texture per texture unit (default [1, 1])
//   "offset"       [u, v] shift of the texture (default [0, 0])
//   "unlit"        true: full colour, no light or shade
//   "transparent"  true: alpha blended, drawn after the opaque scene, far to near
//   "cutout"       true: opaque, but pixels where the texture's alpha is under 0.5 are not drawn
//   "doubleSided"  true: both faces drawn
//   "metallic"     0 … 1, how metallic the surface is (default 0)
//   "roughness"    0 … 1, how rough: 1 matte, 0 mirror-smooth (default 1)
// A mesh's vertex colours multiply in as well (their alpha fades the skid marks).

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Math.h"

namespace platform::render {

struct Material {
  /// The material's own name: its catalogue entry's, or the one its model file gives it. Run-time
  /// texture swaps (MaterialTextures) know it by this name, so a model's "LimoPaint" repaints
  /// with the catalogue's.
  std::string name;
  Color color{};
  /// Texture name (see above); empty: plain colour.
  std::string texture;
  /// Picture file relative to the assets folder; empty: none.
  std::string file;
  Vec2 tiling{1, 1};
  Vec2 offset{};
  bool unlit = false;
  bool transparent = false;
  bool cutout = false;
  bool doubleSided = false;
  /// The shading's gloss (a model's metal/rough material brings them): a metal mirrors the sky
  /// in its own colour, a smooth surface shows the sun's highlight (docs/scene-files.md).
  float metallic = 0;
  float roughness = 1;

  /// Reads a catalogue entry; a key with a wrong value throws std::runtime_error naming it.
  static Material fromJson(const nlohmann::json& entry);
};

}  // namespace platform::render
