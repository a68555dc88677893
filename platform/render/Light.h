#pragma once
// The scene's sun: a directional light shining along its object's forward axis (+z), with the
// ambient light that fills the shade. The first active one is used; without one the renderer
// lights from high behind the camera's usual view with a soft sky ambient.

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
  /// Distance fog toward the camera's background colour, per metre (0: none; 0.01 is light haze).
  float fog = 0;
};

}  // namespace platform::render
