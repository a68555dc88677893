#pragma once
// Draws the MeshFilter's mesh of its object with a material: one from the catalogue by name
// (a scene field, or setMaterial at run time), tinted by `color` and with its texture replaced
// or shifted by the fields below. Objects with the same mesh and look are drawn in one call.
// A colour (of the material or the renderer) with alpha below 1 draws the object see-through,
// blended after the opaque scene; only then does the alpha of a mesh's vertex colours fade it.

#include <string>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::render {

class MeshRenderer : public Component {
 public:
  /// Catalogue material; empty: plain white, lit.
  MaterialRef material;
  /// Multiplied into the material's colour (RGBA 0 … 1).
  Color color{};
  /// Texture name replacing the material's (Material.h); empty: the material's.
  std::string texture;
  /// Added to the material's texture offset, in texture repeats (scrolling stripes).
  Vec2 textureOffset{};
  /// Multiplies the material's tiling.
  Vec2 textureScale{1, 1};
  /// A run-time texture of the renderer (a captured picture); 0: none. Wins over `texture`.
  int textureId = 0;
  /// Whether the object casts a shadow in the sun. See-through and unlit materials never do
  /// (glass, glows, markers), nor does a single-sided sheet whose front faces the sun (a road
  /// lying on the ground): a shadow is cast by the faces turned away from the sun.
  bool castShadows = true;

  /// Uses catalogue material `name` from now on (empty: none).
  void setMaterial(const std::string& name) { material.name = name; }
};

}  // namespace platform::render
