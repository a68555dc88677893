#pragma once
// The user interface's pointer handling, owned by the World. Before every update it turns
// this frame's touches (the held left mouse button among them) into pointer events:
//   - a pointer goes to the top-most widget under it: the last drawn (UiLayout order) active
//     object with a raycast-target Image, RawImage or Text, or an enabled Button or Slider;
//   - from that widget up through its parents, the first object with an enabled Button,
//     EventTrigger or Slider takes the pointer down, and keeps the pointer (capture): its moves
//     arrive there as drags (at an EventTrigger, the first one up from the widget) and its lift
//     as a pointer up, wherever the pointer is by then;
//   - a lift over the same button that took the down is a click;
//   - a slider that took the down follows the pointer across its rectangle until the lift.
// A widget with no handler above it (a cover) swallows the pointer.
//
// Menus work without a pointer too, after the pointer events of each frame: the menu moves
// (arrows or d-pad, Enter or pad A) move a focus among the focusable widgets (FocusNavigation
// picks where), press the focused button (as a click does) or step the focused slider (left
// and right; up and down still move). Focusable: an active, enabled, interactable, navigable
// Button or Slider whose centre is on the screen and not covered (the top-most widget there
// is it or one of its children), so a dialog over a menu keeps the focus to itself. The first
// menu move when there is no focus, or it was lost or hidden, only places and shows it: on
// the focusable widget nearest to where it last was, or at first the top-most, left-most one.
// The focus shows (a ring; a focused button looks hovered) from a menu move until the mouse
// moves or clicks or a finger touches.
//
// Screen pixels: origin bottom left, y up; the screen size is the Input's.

#include <array>
#include <map>
#include <optional>
#include <vector>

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

  /// The widget with the focus while it is focusable; null when there is none or it is lost.
  SceneObject* focused() const;
  /// Puts the focus on `widget` (null: nowhere); it shows or stays hidden as before.
  void setFocus(SceneObject* widget);
  /// Whether the focus shows: a menu move placed it since the pointer was last used, and it
  /// is on a focusable widget.
  bool focusShown() const;
  /// Whether `widget` can take the focus now (see above).
  bool focusable(const SceneObject& widget) const;

 private:
  struct Capture {
    ObjectRef press;   ///< took the down; gets the up (and the click, if a button)
    ObjectRef drag;    ///< the EventTrigger that gets the drags
    ObjectRef slider;  ///< the slider the pointer sets
    Vec2 pressPosition{};
    Vec2 last{};
  };
  void setButtonsPressed(SceneObject* target, bool pressed);
  void updateHover();
  void slideTo(SceneObject* slider, Vec2 screenPoint);
  void navigateFocus();
  void moveFocus(SceneObject& from, Vec2 direction);
  SceneObject* pickFocus() const;
  /// The focusable widgets in draw order and their centres.
  void focusCandidates(std::vector<SceneObject*>& widgets, std::vector<Vec2>& centres) const;
  void hideFocusOnPointerUse();
  void showFocusLook();
  void releaseKeyPress();

  World& world_;
  std::map<int, Capture> captures_;
  ObjectRef hovered_;
  ObjectRef focus_;
  bool focusShown_ = false;
  /// Where the focus last was on a focusable widget: a lost focus comes back near it.
  std::optional<Vec2> lastFocusCentre_;
  /// The button showing the focused look.
  ObjectRef lit_;
  /// A button pressed by the select move shows pressed until this (real time).
  ObjectRef keyPressed_;
  double keyPressedUntil_ = 0;
  std::optional<Vec2> lastMouse_;
};

}  // namespace platform::ui
