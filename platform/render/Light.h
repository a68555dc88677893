#pragma once
// The scene's sun: a directional light shining along its object's forward axis (+z), with the
// ambient light that fills the shade, the shadows it casts and the haze between the camera and
// the horizon. The first active one is used; without one the renderer lights from high behind
// the camera's usual view with a soft sky ambient, and draws no sky, shadow or fog.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::render {

class Light : public Component {
 public:
  /// Colour of the direct light (RGB 0 … 1).
  Color color{1.0f, 0.96f, 0.9f, 1};
  /// Strength of the direct light, 0 … 8.
  float intensity = 1;
  /// Light reaching surfaces facing away from the sun (RGB 0 … 1).
  Color ambient{0.42f, 0.45f, 0.52f, 1};
  /// Distance fog toward the sky's horizon colour, per metre past `fogStart` (0: none). Its
  /// square is the falloff: a thing 1 / fog metres past the start has faded by two thirds.
  float fog = 0.0028f;
  /// Metres from the camera where the fog begins (the streets nearby stay clear).
  float fogStart = 100;
  /// Whether solid, lit meshes cast shadows (MeshRenderer::castShadows leaves some out).
  bool shadows = true;
  /// How much of the direct light a shadow takes away, 0 … 1.
  float shadowStrength = 0.78f;
  /// How far ahead of the camera shadows reach, metres (10 … 400); beyond, they fade out.
  float shadowDistance = 100;
};

}  // namespace platform::render
