#pragma once
// A banner's size in density-independent pixels (160 per inch). A width of kFullWidth spans
// the screen. Adaptive and smart sizes are worked out by the network for the screen.

namespace platform::ads {

/// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };

struct BannerSize {
  /// Width marker: the full width of the screen.
  static constexpr int kFullWidth = -1;
  enum class Kind { Adaptive, Smart, Custom };
  Kind kind = Kind::Custom;
  /// Width in dp, or kFullWidth.
  int width = kFullWidth;
  /// Height in dp (> 0).
  int height = 50;
  bool operator==(const BannerSize&) const = default;
};

}  // namespace platform::ads
