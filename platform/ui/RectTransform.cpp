/*
 * Registers the anchors, pivot and size as fields and turns them into a rectangle around the
 * pivot.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Registry.h"

namespace platform::ui {

LIMO_COMPONENT(RectTransform) {
  type.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("size", &RectTransform::size);
}

Rect RectTransform::place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                          Vec2 offset, Vec2& pivotAt) {
  // Along one axis, a parent from 0 to 200 with both anchors 0.5, pivot 0.5, size 100 and offset
  // 10 gives w = 100, pivotAt 110 and a rectangle from -50 to 50.
  Vec2 lo{parent.min.x + anchorMin.x * parent.width(), parent.min.y + anchorMin.y * parent.height()};
  Vec2 hi{parent.min.x + anchorMax.x * parent.width(), parent.min.y + anchorMax.y * parent.height()};
  float w = hi.x - lo.x + size.x;
  float h = hi.y - lo.y + size.y;
  pivotAt = Vec2{lerp(lo.x, hi.x, pivot.x), lerp(lo.y, hi.y, pivot.y)} + offset;
  return {{-pivot.x * w, -pivot.y * h}, {(1 - pivot.x) * w, (1 - pivot.y) * h}};
}

}  // namespace platform::ui
