/*
 * Turns touches, the mouse and menu keys into presses, drags, clicks, slider values and a focus
 * that moves between widgets. Each pointer that goes down gets a capture, which remembers the
 * objects it holds until it lifts, so moves and the lift reach those objects wherever the pointer
 * is. deliverPointerEvents runs the frame: touches first, then mouse hover, then focus navigation.
 * Handlers may destroy widgets or change the focus at nearly any step, so objects are kept as
 * handles and looked up again after calls. Hit tests and focus share widgetAt, so a covered widget
 * can get neither.
 */
#include "platform/ui/UiSystem.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace platform::ui {

namespace {

// How long a button pressed with the select move shows pressed, in real seconds.
constexpr double kKeyPressLook = 0.12;

/// This frame's menu moves: a step across (dx) or up (dy), −1, 0 or +1, and the select press.
struct MenuMoves {
  int dx = 0, dy = 0;
  bool select = false;
  bool any() const { return dx != 0 || dy != 0 || select; }
};

// The one place that reads the keys of menu navigation.
MenuMoves menuMoves(const input::Input& in) {
  MenuMoves m;
  // Opposite moves pressed in the same frame cancel out: 1 - 1 = 0.
  m.dx = (in.getButtonDown("Menu Right") ? 1 : 0) - (in.getButtonDown("Menu Left") ? 1 : 0);
  m.dy = (in.getButtonDown("Menu Up") ? 1 : 0) - (in.getButtonDown("Menu Down") ? 1 : 0);
  m.select = in.getButtonDown("Menu Select");
  return m;
}

// Decides what can stop a pointer. A button or slider counts even without a graphic of its own,
// while a graphic counts only with raycastTarget set.
bool isTarget(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get())) return true;
  }
  return false;
}

/// First object from `hit` up with an enabled component of one of the types Ts.
template <typename... Ts>
SceneObject* handlerOf(SceneObject* hit) {
  // The nearest handler wins, so a hit on a button's label reaches the button, unless the label
  // has a fitting component itself.
  for (SceneObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    for (const auto& c : o->components())
      if (c->enabled() && (dynamic_cast<Ts*>(c.get()) || ...)) return o;
  }
  return nullptr;
}

// The three searches can end at different objects for one hit. An event trigger on a label inside
// a button takes the press, while the click search still finds the button.
SceneObject* pressHandler(SceneObject* hit) { return handlerOf<Button, EventTrigger, Slider>(hit); }
SceneObject* dragHandler(SceneObject* hit) { return handlerOf<EventTrigger>(hit); }
SceneObject* clickHandler(SceneObject* hit) { return handlerOf<Button>(hit); }

/// The components of type T on `o`, as handles (a handler may destroy or add components).
template <typename T>
std::vector<Ref<T>> componentsOf(SceneObject* o) {
  std::vector<Ref<T>> out;
  if (o)
    for (T* c : o->getComponents<T>()) out.emplace_back(c);
  return out;
}

void dispatchTo(SceneObject* target, const PointerEvent& e) {
  // The handles are gathered before the first dispatch; a trigger destroyed by an earlier one is
  // then skipped.
  for (auto& t : componentsOf<EventTrigger>(target))
    if (t) t->dispatch(e);
}

/// Whether `o` has an enabled component that takes the focus and is interactable.
bool takesFocus(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* b = dynamic_cast<const Button*>(c.get()); b && b->interactable && b->navigable) return true;
    if (auto* s = dynamic_cast<const Slider*>(c.get()); s && s->interactable && s->navigable) return true;
  }
  return false;
}

/// Whether `o` is `ancestor` or lies under it.
bool within(const SceneObject* o, const SceneObject& ancestor) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
    if (o == &ancestor) return true;
  return false;
}

Vec2 centreOf(const Placement& p) { return p.toScreen.apply(p.rect.center()); }

/// The first interactable, active slider on `o`, or null.
Slider* activeSlider(SceneObject* o) {
  if (o)
    for (Slider* s : o->getComponents<Slider>())
      if (s->interactable && s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}

Vec2 UiSystem::screenSize() const { return world_.input().screenSize(); }

float UiSystem::canvasScale(const Canvas& canvas) const { return canvas.scaleFor(screenSize()); }

std::array<Vec2, 4> UiSystem::screenCorners(const SceneObject& widget) const {
  Placement p;
  if (!UiLayout(screenSize()).placementOf(widget, p)) {
    logWarning("\"{}\" is not under a canvas: it has no screen rectangle", widget.path());
    return {};
  }
  return p.corners();
}

Rect UiSystem::screenRect(const SceneObject& widget) const {
  Placement p;
  if (!UiLayout(screenSize()).placementOf(widget, p)) {
    logWarning("\"{}\" is not under a canvas: it has no screen rectangle", widget.path());
    return {};
  }
  auto c = p.corners();
  // The upright box around the corners, which for a turned widget is larger than the widget: a
  // square of 100 pixels turned by 45 degrees gives about 141 by 141.
  Rect r{c[0], c[0]};
  for (Vec2 v : c) {
    r.min = {std::min(r.min.x, v.x), std::min(r.min.y, v.y)};
    r.max = {std::max(r.max.x, v.x), std::max(r.max.y, v.y)};
  }
  return r;
}

SceneObject* UiSystem::widgetAt(Vec2 point) const {
  const SceneObject* top = nullptr;
  UiLayout(screenSize()).walk(world_, [&](const SceneObject& o, const Placement& p) {
    // The walk follows draw order, so the last match is the one drawn on top; stopping at the
    // first would find the one underneath.
    if (isTarget(o) && p.contains(point)) top = &o;
  });
  return const_cast<SceneObject*>(top);
}

void UiSystem::setButtonsPressed(SceneObject* target, bool pressed) {
  // Release reaches every button on the object, but pressing shows only on those that are
  // interactable and active.
  for (auto& b : componentsOf<Button>(target))
    if (b) b->setPressed(pressed && b->interactable && b->isActiveAndEnabled());
}

void UiSystem::pointerDown(int id, Vec2 p) {
  // A pointer that goes down again without having lifted lets go of what it held.
  if (auto old = captures_.find(id); old != captures_.end())
    setButtonsPressed(old->second.press.get(), false);
  SceneObject* hit = widgetAt(p);
  Capture c;
  c.press = pressHandler(hit);
  c.drag = dragHandler(hit);
  // The slider is fixed at the press: one that cannot be used now is not picked up later in the
  // same hold.
  if (activeSlider(c.press.get())) c.slider = c.press;
  c.pressPosition = c.last = p;
  // Stored before any handler runs, so the capture is already in place when one of them looks at
  // or changes the pointers.
  captures_[id] = c;
  SceneObject* press = c.press.get();
  setButtonsPressed(press, true);
  dispatchTo(press, {PointerEventType::PointerDown, id, p, {}, p});
  // Sets the value at once, so a tap on the bar works without any movement.
  slideTo(c.slider.get(), p);
}

void UiSystem::slideTo(SceneObject* sliderObject, Vec2 p) {
  Slider* s = activeSlider(sliderObject);
  Placement place;
  if (!s || !UiLayout(screenSize()).placementOf(*sliderObject, place) || place.rect.width() <= 0) return;
  // On a slider drawn from 100 to 300 pixels, a pointer at 150 gives 0.25. One at 350 gives 1.25,
  // which setNormalizedValue limits to 1, so a held slider stays at its end when the pointer
  // leaves it.
  s->setNormalizedValue(place.toUv(p).x);
}

void UiSystem::pointerMove(int id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  Vec2 delta = p - c.last;
  c.last = p;
  // Copied because c refers into captures_, which a handler of the drag may change; c is not used
  // after that dispatch.
  ObjectRef press = c.press;
  ObjectRef slider = c.slider;
  if (SceneObject* d = c.drag.get()) dispatchTo(d, {PointerEventType::Drag, id, p, delta, c.pressPosition});
  slideTo(slider.get(), p);
  // A held button looks pressed only while the pointer is over it; sliding off clears the look and
  // coming back restores it.
  if (SceneObject* b = press.get(); b && b->getComponent<Button>())
    setButtonsPressed(b, clickHandler(widgetAt(p)) == b);
}

void UiSystem::pointerUp(int id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  // Taken out before any handler runs, so the id is free again and a handler sees this pointer as
  // lifted.
  Capture c = it->second;
  captures_.erase(it);
  SceneObject* press = c.press.get();
  if (!press) return;
  // A lift where the pointer last was does not set the slider again, which leaves alone a value
  // changed since then.
  if (p != c.last) slideTo(c.slider.get(), p);
  // Looked up again, as the calls and listeners of the slider may have destroyed the object.
  press = c.press.get();
  if (!press) return;
  setButtonsPressed(press, false);
  dispatchTo(press, {PointerEventType::PointerUp, id, p, p - c.last, c.pressPosition});
  if (!c.press || !c.press->getComponent<Button>()) return;
  // A click needs the press and the lift on the same button. The search uses the layout as it is
  // now, after the PointerUp handlers have run.
  if (clickHandler(widgetAt(p)) != c.press.get()) return;
  for (auto& b : componentsOf<Button>(c.press.get()))
    if (b) b->click();
}

void UiSystem::updateHover() {
  const input::Input& in = world_.input();
  // Only a mouse hovers; without one the last hovered button is let go.
  SceneObject* now = in.mousePresent() ? clickHandler(widgetAt(in.mousePosition())) : nullptr;
  if (now == hovered_.get()) return;
  for (auto& b : componentsOf<Button>(hovered_.get()))
    if (b) b->setHovered(false);
  // Recorded before the new buttons are told; the frames that follow then return early above until
  // the hovered object changes.
  hovered_ = now;
  for (auto& b : componentsOf<Button>(now))
    if (b) b->setHovered(true);
}

void UiSystem::deliverPointerEvents() {
  // A copy, so that the loop does not depend on the input's own list while handlers run.
  const std::vector<input::Touch> touches = world_.input().touches();
  for (const input::Touch& t : touches) {
    switch (t.phase) {
      case input::TouchPhase::Began:
        pointerDown(t.fingerId, t.position);
        break;
      case input::TouchPhase::Moved:
        pointerMove(t.fingerId, t.position);
        break;
      case input::TouchPhase::Ended:
        pointerUp(t.fingerId, t.position);
        break;
      case input::TouchPhase::Stationary:
        break;
    }
  }
  // Hover and focus come after the touches and so work with the scene as the pointer handlers left
  // it.
  updateHover();
  navigateFocus();
}

bool UiSystem::click(SceneObject& widget) {
  if (!widget.activeInHierarchy()) {
    logWarning("click on \"{}\": it is not active", widget.path());
    return false;
  }
  Placement p;
  if (!UiLayout(screenSize()).placementOf(widget, p)) {
    logWarning("click on \"{}\": it is not under a canvas", widget.path());
    return false;
  }
  Vec2 centre = p.toScreen.apply(p.rect.center());
  // Both searches climb to the nearest handler, so clicking a button's label or icon counts as
  // reaching the button.
  SceneObject* expected = pressHandler(&widget);
  SceneObject* reached = pressHandler(widgetAt(centre));
  bool ok = expected && reached == expected;
  if (!expected)
    logWarning("click on \"{}\": it has no button or event trigger", widget.path());
  else if (!ok)
    logWarning("click on \"{}\" reached {} instead", widget.path(),
               reached ? "\"" + reached->path() + "\"" : std::string("nothing"));
  // Sent even when something else was reached: the click then lands where a real pointer's would,
  // and the result reports the mismatch.
  pointerDown(kClickPointerId, centre);
  pointerUp(kClickPointerId, centre);
  return ok;
}

// ---------------------------------------------------------------- focus

bool UiSystem::focusable(const SceneObject& widget) const {
  if (!widget.activeInHierarchy() || !takesFocus(widget)) return false;
  Placement p;
  if (!UiLayout(screenSize()).placementOf(widget, p)) return false;
  Vec2 c = centreOf(p), screen = screenSize();
  // Written as a negated test so that a centre that is not a number fails too.
  if (!(c.x >= 0 && c.y >= 0 && c.x <= screen.x && c.y <= screen.y)) return false;
  // Whatever is on top at the centre has to be the widget or something under it. A panel over the
  // centre therefore blocks the focus, while the widget's own label does not.
  return within(widgetAt(c), widget);
}

SceneObject* UiSystem::focused() const {
  SceneObject* f = focus_.get();
  // A widget that cannot take the focus now is reported as none, but focus_ keeps it, so it has
  // the focus again once it is uncovered if nothing else was chosen meanwhile.
  return f && focusable(*f) ? f : nullptr;
}

void UiSystem::setFocus(SceneObject* widget) { focus_ = widget; }

bool UiSystem::focusShown() const { return focusShown_ && focused(); }

void UiSystem::focusCandidates(std::vector<SceneObject*>& widgets, std::vector<Vec2>& centres) const {
  std::vector<std::pair<SceneObject*, Vec2>> found;
  UiLayout(screenSize()).walk(world_, [&](const SceneObject& o, const Placement& p) {
    if (takesFocus(o)) found.emplace_back(const_cast<SceneObject*>(&o), centreOf(p));
  });
  // Tested after the walk because each focusable call lays out and walks the canvases again. Both
  // output lists grow together, so an index into the centres is also the index of its widget.
  for (auto& [o, c] : found)
    if (focusable(*o)) {
      widgets.push_back(o);
      centres.push_back(c);
    }
}

SceneObject* UiSystem::pickFocus() const {
  std::vector<SceneObject*> widgets;
  std::vector<Vec2> centres;
  focusCandidates(widgets, centres);
  // Starts near the place where the focus last was, for example when the focused button has
  // vanished with its panel.
  auto i = lastFocusCentre_ ? FocusNavigation::nearest(*lastFocusCentre_, centres)
                            : FocusNavigation::first(centres);
  return i ? widgets[*i] : nullptr;
}

void UiSystem::moveFocus(SceneObject& from, Vec2 direction) {
  if (const auto* nav = from.getComponent<Navigation>())
    if (SceneObject* next = nav->neighbour(direction); next && focusable(*next)) {
      focus_ = next;
      return;
    }
  Placement p;
  if (!UiLayout(screenSize()).placementOf(from, p)) return;
  std::vector<SceneObject*> widgets;
  std::vector<Vec2> centres;
  focusCandidates(widgets, centres);
  // With no neighbour that way the focus stays where it is.
  if (auto i = FocusNavigation::neighbour(centreOf(p), direction, centres)) focus_ = widgets[*i];
}

void UiSystem::hideFocusOnPointerUse() {
  const input::Input& in = world_.input();
  bool used = false;
  if (in.mousePresent()) {
    Vec2 m = in.mousePosition();
    // The first position seen also counts as use, since there is nothing to compare it with.
    used = !lastMouse_ || *lastMouse_ != m;
    lastMouse_ = m;
    for (int b = 0; b < 3; ++b) used = used || in.getMouseButtonDown(b);
  }
  for (const input::Touch& t : in.touches()) used = used || t.phase == input::TouchPhase::Began;
  // Only the display is switched off; the focus itself stays for the next menu move.
  if (used) focusShown_ = false;
}

void UiSystem::releaseKeyPress() {
  // Unscaled time lets the pressed look end even while the game's time is slowed or stopped.
  if (!keyPressed_ || world_.time().unscaledTime() < keyPressedUntil_) return;
  // A pointer that holds the same button keeps it pressed.
  bool held = false;
  for (const auto& [id, c] : captures_) held = held || c.press.get() == keyPressed_.get();
  if (!held) setButtonsPressed(keyPressed_.get(), false);
  keyPressed_ = nullptr;
}

void UiSystem::showFocusLook() {
  // lit_ remembers which object was told to show the focus, so the look can be taken off it when
  // the focus moves, hides or is lost.
  SceneObject* want = focusShown_ ? focused() : nullptr;
  if (lit_.get() != want) {
    for (auto& b : componentsOf<Button>(lit_.get()))
      if (b) b->setFocused(false);
    lit_ = want;
  }
  // Again every frame: a button that was switched off and on has forgotten its look.
  for (auto& b : componentsOf<Button>(want))
    if (b) b->setFocused(true);
}

void UiSystem::navigateFocus() {
  hideFocusOnPointerUse();
  releaseKeyPress();
  SceneObject* current = focused();
  if (current) {
    Placement p;
    // Noted every frame while the focus is valid, because a widget that has gone can no longer be
    // asked for its place.
    if (UiLayout(screenSize()).placementOf(*current, p)) lastFocusCentre_ = centreOf(p);
  }
  const MenuMoves m = menuMoves(world_.input());
  if (m.any()) {
    if (!current || !focusShown_) {
      // The first move only shows where the focus is, so that nothing moves or is pressed
      // unseen.
      if (!current) focus_ = current = pickFocus();
      focusShown_ = current != nullptr;
    } else if (m.select) {
      // The select move does nothing on a slider.
      if (!activeSlider(current)) {
        if (keyPressed_.get() != current) {
          // Another button may still show its key press. An end time of 0 makes releaseKeyPress
          // let go of it now, before keyPressed_ is overwritten and that button would stay
          // pressed.
          keyPressedUntil_ = 0;
          releaseKeyPress();
        }
        setButtonsPressed(current, true);
        // Recorded before the clicks, whose handlers may destroy the button or move the focus.
        keyPressed_ = current;
        keyPressedUntil_ = world_.time().unscaledTime() + kKeyPressLook;
        for (auto& b : componentsOf<Button>(current))
          if (b) b->click();
      }
    } else {
      Vec2 direction{float(m.dx), float(m.dy)};
      if (Slider* s = activeSlider(current); s && m.dx != 0) {
        s->stepBy(m.dx);
        // The slider uses up the sideways part only. Right and up in one frame step the value and
        // then move the focus with direction (0, 1).
        direction.x = 0;
      }
      // Read from focus_ again rather than from current, because the slider's calls may have
      // destroyed the widget or set another focus.
      if (direction != Vec2{} && focus_) moveFocus(*focus_, direction);
    }
  }
  // Comes last so that the look matches where this frame's moves left the focus.
  showFocusLook();
}

}  // namespace platform::ui
