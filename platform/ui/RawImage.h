#pragma once
// A picture straight from a texture: one named in the assets, or one made at run time (a
// captured screen, a gallery picture) and handed over by its platform texture id.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

class RawImage : public Graphic {
 public:
  /// Texture by asset name; empty: none (or the run-time one).
  std::string texture;
  /// Run-time texture of the renderer; 0: none. Wins over `texture` when set.
  int textureId = 0;
};

}  // namespace platform::ui
