/*
 * Works out where widgets lie on the screen and in which order canvases are drawn. A placement
 * starts as the root canvas's whole screen and is narrowed one object at a time down to the
 * widget, each step needing its parent's result. Hit tests go the other way, taking a screen point
 * back through the inverse map into the widget's own frame.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

std::array<Vec2, 4> Placement::corners() const {
  return {toScreen.apply(rect.min), toScreen.apply({rect.min.x, rect.max.y}), toScreen.apply(rect.max),
          toScreen.apply({rect.max.x, rect.min.y})};
}

bool Placement::contains(Vec2 p) const {
  Affine2 inv;
  // A map that cannot be inverted, such as one with zero scale, contains no point.
  return toScreen.inverse(inv) && rect.contains(inv.apply(p));
}

Vec2 Placement::toUv(Vec2 p) const {
  Affine2 inv;
  // The answer -1, -1 lies outside the 0 to 1 range that points on the rectangle give.
  if (!toScreen.inverse(inv) || rect.width() == 0 || rect.height() == 0) return {-1, -1};
  Vec2 l = inv.apply(p);
  return {(l.x - rect.min.x) / rect.width(), (l.y - rect.min.y) / rect.height()};
}

Canvas* UiLayout::rootCanvas(const SceneObject& object) {
  Canvas* top = nullptr;
  // Goes on to the root, so each canvas further up replaces the one found below it.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->object().getComponent<Canvas>()) top = c;
  return top;
}

Placement UiLayout::canvasPlacement(const Canvas& canvas) const {
  float s = canvas.scaleFor(screen_);
  // At scale 2, a screen of 1920 by 1080 pixels becomes a canvas of 960 by 540 units.
  return {Affine2::scale(s), {{0, 0}, {screen_.x / s, screen_.y / s}}};
}

Placement UiLayout::childPlacement(const Placement& parent, const SceneObject& child) const {
  const Transform& t = child.transform();
  Vec2 offset{t.localPosition().x, t.localPosition().y};
  Vec2 pivotAt;
  Rect r;
  if (const RectTransform* rt = child.getComponent<RectTransform>())
    r = rt->localRect(parent.rect, offset, pivotAt);
  else
    r = RectTransform::place(parent.rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, offset, pivotAt);
  // Read from the right: a point is scaled and turned about the pivot, which is the origin of the
  // child's frame, then moved to the pivot's place in the parent, then taken to the screen by the
  // parent's map.
  return {
      parent.toScreen * Affine2::translate(pivotAt) * Affine2::rotateScale(t.localRotation(), t.localScale()),
      r};
}

bool UiLayout::placementOf(const SceneObject& object, Placement& out) const {
  Canvas* canvas = rootCanvas(object);
  if (!canvas) return false;
  std::vector<const SceneObject*> chain;
  // The canvas is the object or one of its ancestors, so the climb meets it before the parents run
  // out. For the canvas itself the chain stays empty.
  for (const SceneObject* o = &object; o != &canvas->object(); o = &o->transform().parent()->object())
    chain.push_back(o);
  out = canvasPlacement(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = childPlacement(out, **it);
  return true;
}

std::vector<Canvas*> UiLayout::canvasesInDrawOrder(const World& world) {
  // The active, enabled canvases with no canvas above them (canvases inside are part of that
  // one), each with its place in scene order: its sibling indices from the root down.
  struct Found {
    Canvas* canvas;
    std::vector<int> place;
  };
  std::vector<Found> found;
  for (Canvas* c : Canvas::awakeIn(world)) {
    if (!c->enabled() || !c->object().activeInHierarchy()) continue;
    bool inner = false;
    std::vector<int> place{c->transform().siblingIndex()};
    for (const Transform* t = c->transform().parent(); t && !inner; t = t->parent()) {
      inner = t->object().getComponent<Canvas>() != nullptr;
      place.push_back(t->siblingIndex());
    }
    if (inner) continue;
    // Collected from the canvas up, the indices are turned round so that the root decides first:
    // {0, 2} sorts before {1}.
    std::reverse(place.begin(), place.end());
    found.push_back({c, std::move(place)});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.canvas->sortOrder != b.canvas->sortOrder ? a.canvas->sortOrder < b.canvas->sortOrder
                                                      : a.place < b.place;
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.canvas);
  return out;
}

}  // namespace platform::ui
