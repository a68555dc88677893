#pragma once
// What a widget hears from a pointer (a finger or the left mouse button).

#include "platform/core/Math.h"

namespace platform::ui {

enum class PointerEventType { PointerDown, Drag, PointerUp };

struct PointerEvent {
  PointerEventType type = PointerEventType::PointerDown;
  /// Finger id (input::kMouseTouchId for the mouse; UiSystem::kClickPointerId for click()).
  int pointerId = 0;
  /// Screen pixels, origin bottom left, y up.
  Vec2 position{};
  /// Movement since the pointer's last event, pixels.
  Vec2 delta{};
  /// Where the pointer went down.
  Vec2 pressPosition{};
};

}  // namespace platform::ui
