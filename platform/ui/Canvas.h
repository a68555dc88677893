#pragma once
// The root of a user interface drawn over the screen. Laid out in canvas units on a
// reference size of 1280 × 720 scaled to the screen: the scale is a blend (in log space) of
// the width ratio and the height ratio, `match` 0 taking the width, 1 the height. Widgets draw
// in sibling order (children over their parent); several canvases by sortOrder, then scene
// order. A canvas under another canvas is laid out as part of that one. The player's interface
// scale (setUserScale) multiplies the scale.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::ui {

class Canvas : public Component {
 public:
  /// Layout size in canvas units.
  Vec2 referenceSize{1280, 720};
  /// 0 … 1: how much the height ratio counts against the width ratio.
  float match = 0.5f;
  /// Higher draws over lower.
  int sortOrder = 0;

  /// Pixels per canvas unit on a screen of `screen` pixels (times the user scale).
  float scaleFor(Vec2 screen) const;

  /// The player's interface scale, 0.5 … 3 (1 unless the window's settings say otherwise): every
  /// canvas is laid out this much larger, so widgets grow and keep to their anchors. One per
  /// program, like the window it comes from.
  static void setUserScale(float scale);
  static float userScale();

  /// Every canvas of `world` that has woken and not yet been destroyed, in the order they woke
  /// (UiLayout picks the drawn ones), so that finding them does not walk the whole world.
  static const std::vector<Canvas*>& awakeIn(const World& world);

  void awake() override;
  void onDestroy() override;
};

}  // namespace platform::ui
