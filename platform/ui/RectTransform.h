#pragma once
// Where a widget sits in its parent's rectangle. The anchors (0 … 1 of the parent's width and
// height) mark a box in the parent; the widget's pivot sits at the point of that box given by
// the pivot, moved by the object's local position (x, y, in canvas units). Its size is the
// anchor box's size plus `size`: with the anchors together, `size` is the whole size; with
// stretched anchors, 0 fills them. The object's local rotation and scale turn and scale the
// widget about its pivot. An object under a canvas without one fills its parent.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

class RectTransform : public Component {
 public:
  /// Lower-left anchor, fractions of the parent's rectangle.
  Vec2 anchorMin{0.5f, 0.5f};
  /// Upper-right anchor.
  Vec2 anchorMax{0.5f, 0.5f};
  /// Point of the widget (fractions of its own rectangle) that its position places.
  Vec2 pivot{0.5f, 0.5f};
  /// Size beyond the anchor box, canvas units.
  Vec2 size{100, 100};

  /// The widget's rectangle in its own frame (origin at the pivot), given the parent's
  /// rectangle in the parent's frame and the local position `offset`; `pivotAt` receives the
  /// pivot's point in the parent's frame.
  Rect localRect(const Rect& parent, Vec2 offset, Vec2& pivotAt) const {
    return place(parent, anchorMin, anchorMax, pivot, size, offset, pivotAt);
  }
  /// The same for any anchors, pivot and size.
  static Rect place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 offset,
                    Vec2& pivotAt);
};

}  // namespace platform::ui
