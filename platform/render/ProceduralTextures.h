#pragma once
// Textures made in code, so the town looks clean without borrowed art. Each tiles seamlessly
// where it repeats; colours are near neutral so a material's colour tints them:
//   "white"          plain white
//   "asphalt"        fine grey grain                    "grass"    green grain with blades
//   "lane-markings"  asphalt with white edge lines and a dashed centre line along v
//   "windows"        a light wall with a 4 × 4 grid of glazed windows
//   "stripes"        white diagonal bands on see-through (scrolling checkpoint arrows)
//   "checker"        8 × 8 black and white squares      "smoke"    a soft round puff (alpha)
//   "circle"         a white disc (alpha)                "ring"     a white ring (alpha)
//   "demo-ad-picture", "demo-ad-icon", "demo-ad-choices"  the demonstration ads' (DemoAdPictures)

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Picture.h"

namespace platform::render {

class ProceduralTextures {
 public:
  /// The texture called `name`, or nullopt when there is none by that name.
  static std::optional<Picture> make(std::string_view name);
  /// Every name make() knows.
  static const std::vector<std::string_view>& names();
};

}  // namespace platform::render
