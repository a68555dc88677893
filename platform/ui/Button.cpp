/*
 * Turns pointer and focus flags into one state, and that state into an override sprite on the
 * image beside it. The setters, awake(), onDisable() and lateUpdate() all end in applyState(),
 * which works the look out afresh from state(), so no shown state is stored. click() runs apart
 * from the flags and tests `interactable` and activity itself.
 */
#include "platform/ui/Button.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace platform::ui {

LIMO_COMPONENT(Button) {
  type.field("interactable", &Button::interactable)
      .field("navigable", &Button::navigable)
      .field("onClick", &Button::onClick)
      .field("normalSprite", &Button::normalSprite)
      .field("highlightedSprite", &Button::highlightedSprite)
      .field("pressedSprite", &Button::pressedSprite)
      .field("disabledSprite", &Button::disabledSprite);
}

int Button::addListener(std::function<void()> fn, Ref<Component> owner) {
  return listeners_.add(std::move(fn), owner);
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  World& w = world();
  if (w.tracing()) w.trace("click", {{"object", object().path()}});
  // A bound call may destroy this button, and `listeners_` with it; the reference then tests false
  // and the listeners are not touched.
  Ref<Component> self(this);
  const CallList calls = onClick;  // a call may rewrite the list
  invokeAll(calls);
  if (self) listeners_.invoke();
}

// The order of the tests is the priority: a button both hovered and pressed shows as pressed, and
// one that is not interactable shows as disabled whatever its flags.
ButtonState Button::state() const {
  if (!interactable) return ButtonState::Disabled;
  if (pressed_) return ButtonState::Pressed;
  if (hovered_ || focused_) return ButtonState::Highlighted;
  return ButtonState::Normal;
}

void Button::setPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  applyState();
}

void Button::setHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  applyState();
}

void Button::setFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  applyState();
}

void Button::awake() {
  if (Image* img = getComponent<Image>(); img && !normalSprite.empty()) img->sprite = normalSprite;
  applyState();
}

void Button::onDisable() {
  // Cleared before the look is applied, so a button disabled while held does not come back pressed
  // or highlighted when enabled again.
  pressed_ = hovered_ = focused_ = false;
  applyState();
}

// Catches changes of `interactable` made by the game during the frame.
void Button::lateUpdate() { applyState(); }

void Button::applyState() {
  Image* img = getComponent<Image>();
  if (!img) return;
  switch (state()) {
    case ButtonState::Normal:
      img->overrideSprite = {};
      break;
    case ButtonState::Highlighted:
      img->overrideSprite = highlightedSprite;
      break;
    case ButtonState::Pressed:
      img->overrideSprite = pressedSprite;
      break;
    case ButtonState::Disabled:
      img->overrideSprite = disabledSprite;
      break;
  }
}

}  // namespace platform::ui
