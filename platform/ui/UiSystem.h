#pragma once
// The user interface's pointer handling, owned by the World. Before every update it turns
// this frame's touches (the held left mouse button among them) into pointer events:
//   - a pointer goes to the top-most widget under it: the last drawn (UiLayout order) active
//     object with a raycast-target Image, RawImage or Text, or an enabled Button;
//   - from that widget up through its parents, the first object with an enabled Button or
//     EventTrigger takes the pointer down, and keeps the pointer (capture): its moves arrive
//     there as drags (at an EventTrigger, the first one up from the widget) and its lift as a
//     pointer up, wherever the pointer is by then;
//   - a lift over the same button that took the down is a click.
// A widget with no handler above it (a cover) swallows the pointer. Screen pixels: origin
// bottom left, y up; the screen size is the Input's.

#include <array>
#include <map>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace platform {
class World;
class SceneObject;
}  // namespace platform

namespace platform::ui {

class Canvas;

class UiSystem {
 public:
  /// Pointer id of the taps that click() makes.
  static constexpr int kClickPointerId = -100;

  explicit UiSystem(World& world);
  /// Delivers this frame's pointer events to the top-most widgets (before every update).
  void deliverPointerEvents();

  /// Screen size in pixels.
  Vec2 screenSize() const;
  /// Pixels per canvas unit of `canvas` on this screen.
  float canvasScale(const Canvas& canvas) const;
  /// Bounding box of the widget in screen pixels; an empty rectangle (and a warning) when it is
  /// under no canvas.
  Rect screenRect(const SceneObject& widget) const;
  /// The widget's corners in screen pixels: bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> screenCorners(const SceneObject& widget) const;
  /// Top-most pointer target under `screenPoint`, or null.
  SceneObject* widgetAt(Vec2 screenPoint) const;

  /// A tap (down and up at once) on the centre of `widget`, as a finger would make it: it goes
  /// to whatever is on top there. True when it reached the handler of `widget` itself; false,
  /// with a warning, when `widget` is inactive (no tap), under no canvas or covered.
  bool click(SceneObject& widget);
  /// Pointer events made now, outside the frame's sampling (scenarios, tests).
  void pointerDown(int pointerId, Vec2 screenPoint);
  void pointerMove(int pointerId, Vec2 screenPoint);
  void pointerUp(int pointerId, Vec2 screenPoint);

 private:
  struct Capture {
    ObjectRef press;  ///< took the down; gets the up (and the click, if a button)
    ObjectRef drag;   ///< the EventTrigger that gets the drags
    Vec2 pressPosition{};
    Vec2 last{};
  };
  void setButtonsPressed(SceneObject* target, bool pressed);
  void updateHover();

  World& world_;
  std::map<int, Capture> captures_;
  ObjectRef hovered_;
};

}  // namespace platform::ui
