#pragma once
// The tablet test: the screen's diagonal in inches, and whether the device counts as a
// tablet (diagonal over 6.5 inches and the long side less than twice the short one, in
// whole numbers). The component itself holds nothing.

#include "platform/core/Component.h"

namespace platform::device {
struct Display;
}

namespace game::device {

class DeviceCheck : public platform::Component {
 public:
  /// Diagonal in inches of `widthPixels` x `heightPixels` at `dpi` dots per inch (> 0).
  static float DeviceDiagonalSizeInInches(int widthPixels, int heightPixels, float dpi);
  /// The world's display's diagonal in inches.
  static float DeviceDiagonalSizeInInches(platform::World& world);
  /// Tablet: diagonal > 6.5 inches and long side / short side (whole-number division) < 2.
  static bool isTable(int widthPixels, int heightPixels, float dpi);
  /// Whether the world's display is a tablet's.
  static bool isTable(platform::World& world);
};

}  // namespace game::device
