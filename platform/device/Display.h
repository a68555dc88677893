#pragma once
// The screen's size in pixels and its density in dots per inch. Headless runs use a
// 1280 x 720 screen at 160 dpi; the window sets the real values.

namespace platform::device {

struct Display {
  /// Width in pixels (> 0).
  int widthPixels = 1280;
  /// Height in pixels (> 0).
  int heightPixels = 720;
  /// Density in dots per inch (> 0).
  float dpi = 160;
};

}  // namespace platform::device
