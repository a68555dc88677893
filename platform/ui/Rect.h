#pragma once
// An axis-aligned rectangle (screen pixels or canvas units; y up).

#include "platform/core/Math.h"

namespace platform::ui {

struct Rect {
  /// Bottom-left corner.
  Vec2 min{};
  /// Top-right corner.
  Vec2 max{};

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  /// Inside or on the edge.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform::ui
