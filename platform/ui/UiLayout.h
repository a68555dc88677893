#pragma once
// Where widgets are on the screen. Each object under a canvas has a placement: its rectangle
// in its own frame and the map from that frame to screen pixels (bottom left origin, y up),
// built down from the canvas through each RectTransform's anchors, pivot, position, rotation
// and scale.

#include <array>
#include <vector>

#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace platform::ui {

class Canvas;

struct Placement {
  /// Own frame to screen pixels.
  Affine2 toScreen;
  /// The rectangle in the own frame.
  Rect rect;

  /// Corners in screen pixels: bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> corners() const;
  /// Whether screen point `p` lies on the (possibly turned) rectangle.
  bool contains(Vec2 p) const;
  /// Screen point `p` as 0 … 1 across and up the rectangle (for fill tests).
  Vec2 toUv(Vec2 p) const;
};

class UiLayout {
 public:
  /// Lays out for a screen of `screen` pixels.
  explicit UiLayout(Vec2 screen) : screen_(screen) {}

  /// The canvas `object` is laid out in: the top-most canvas among it and its ancestors.
  static Canvas* rootCanvas(const SceneObject& object);
  /// Placement of `object`; false when it is under no canvas.
  bool placementOf(const SceneObject& object, Placement& out) const;
  /// The canvas's own placement: the whole screen.
  Placement canvasPlacement(const Canvas& canvas) const;
  /// Placement of `child` inside its parent's placement `parent`.
  Placement childPlacement(const Placement& parent, const SceneObject& child) const;
  /// Active, enabled root canvases in draw order (sort order, then scene order).
  static std::vector<Canvas*> canvasesInDrawOrder(const World& world);

  /// Calls fn(object, placement) for every active object of every drawn canvas, in draw order
  /// (a parent before its children, siblings in order).
  template <typename F>
  void walk(const World& world, F&& fn) const;

 private:
  template <typename F>
  void walkFrom(const SceneObject& object, const Placement& placement, F& fn) const;
  Vec2 screen_;
};

}  // namespace platform::ui

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

template <typename F>
void platform::ui::UiLayout::walk(const World& world, F&& fn) const {
  for (Canvas* c : canvasesInDrawOrder(world)) walkFrom(c->object(), canvasPlacement(*c), fn);
}

template <typename F>
void platform::ui::UiLayout::walkFrom(const SceneObject& object, const Placement& placement, F& fn) const {
  fn(object, placement);
  for (Transform* ch : object.transform().children())
    if (ch->object().activeInHierarchy()) walkFrom(ch->object(), childPlacement(placement, ch->object()), fn);
}
