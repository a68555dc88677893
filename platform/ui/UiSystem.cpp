#include "platform/ui/UiSystem.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

namespace platform::ui {

namespace {

bool isTarget(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const Button*>(c.get())) return true;
  }
  return false;
}

/// First object from `hit` up whose enabled components include one of type T (or U).
template <typename T, typename U = T>
SceneObject* handlerOf(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    for (const auto& c : o->components())
      if (c->enabled() && (dynamic_cast<T*>(c.get()) || dynamic_cast<U*>(c.get()))) return o;
  }
  return nullptr;
}

SceneObject* pressHandler(SceneObject* hit) { return handlerOf<Button, EventTrigger>(hit); }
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
  for (auto& t : componentsOf<EventTrigger>(target))
    if (t) t->dispatch(e);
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
    if (isTarget(o) && p.contains(point)) top = &o;
  });
  return const_cast<SceneObject*>(top);
}

void UiSystem::setButtonsPressed(SceneObject* target, bool pressed) {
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
  c.pressPosition = c.last = p;
  captures_[id] = c;
  SceneObject* press = c.press.get();
  setButtonsPressed(press, true);
  dispatchTo(press, {PointerEventType::PointerDown, id, p, {}, p});
}

void UiSystem::pointerMove(int id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  Vec2 delta = p - c.last;
  c.last = p;
  ObjectRef press = c.press;
  if (SceneObject* d = c.drag.get()) dispatchTo(d, {PointerEventType::Drag, id, p, delta, c.pressPosition});
  if (SceneObject* b = press.get(); b && b->getComponent<Button>())
    setButtonsPressed(b, clickHandler(widgetAt(p)) == b);
}

void UiSystem::pointerUp(int id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture c = it->second;
  captures_.erase(it);
  SceneObject* press = c.press.get();
  if (!press) return;
  setButtonsPressed(press, false);
  dispatchTo(press, {PointerEventType::PointerUp, id, p, p - c.last, c.pressPosition});
  if (!c.press || !c.press->getComponent<Button>()) return;
  if (clickHandler(widgetAt(p)) != c.press.get()) return;
  for (auto& b : componentsOf<Button>(c.press.get()))
    if (b) b->click();
}

void UiSystem::updateHover() {
  const input::Input& in = world_.input();
  SceneObject* now = in.mousePresent() ? clickHandler(widgetAt(in.mousePosition())) : nullptr;
  if (now == hovered_.get()) return;
  for (auto& b : componentsOf<Button>(hovered_.get()))
    if (b) b->setHovered(false);
  hovered_ = now;
  for (auto& b : componentsOf<Button>(now))
    if (b) b->setHovered(true);
}

void UiSystem::deliverPointerEvents() {
  const std::vector<input::Touch> touches = world_.input().touches();
  for (const input::Touch& t : touches) {
    switch (t.phase) {
      case input::TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
      case input::TouchPhase::Moved: pointerMove(t.fingerId, t.position); break;
      case input::TouchPhase::Ended: pointerUp(t.fingerId, t.position); break;
      case input::TouchPhase::Stationary: break;
    }
  }
  updateHover();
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
  SceneObject* expected = pressHandler(&widget);
  SceneObject* reached = pressHandler(widgetAt(centre));
  bool ok = expected && reached == expected;
  if (!expected)
    logWarning("click on \"{}\": it has no button or event trigger", widget.path());
  else if (!ok)
    logWarning("click on \"{}\" reached {} instead", widget.path(),
               reached ? "\"" + reached->path() + "\"" : std::string("nothing"));
  pointerDown(kClickPointerId, centre);
  pointerUp(kClickPointerId, centre);
  return ok;
}

}  // namespace platform::ui
