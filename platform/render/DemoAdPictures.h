#pragma once
// The pictures of the simulated networks' demonstration ads, drawn in code (ProceduralTextures
// serves them by name):
//   "demo-ad-picture"  512 × 384: a white limousine on a country road under a pink sky
//   "demo-ad-icon"     128 × 128: a white heart on a rose-to-gold rounded square (alpha)
//   "demo-ad-choices"   64 × 64: the ad-choices mark, a blue triangle on a white tab (alpha)

#include "platform/render/Picture.h"

namespace platform::render {

class DemoAdPictures {
 public:
  /// The main picture (4:3).
  static Picture picture();
  /// The advertiser's icon.
  static Picture icon();
  /// The ad-choices mark.
  static Picture choices();
};

}  // namespace platform::render
