#pragma once
// One finger (or the held left mouse button) on the screen, as seen in one frame.

#include "platform/core/Math.h"

namespace platform::input {

/// Where a touch is in its life this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended };

/// Finger id of the touch made by the left mouse button.
inline constexpr int kMouseTouchId = -1;

struct Touch {
  /// Stable id while the finger stays down (kMouseTouchId for the mouse).
  int fingerId = 0;
  /// Position in screen pixels, origin bottom left, y up.
  Vec2 position{};
  /// Movement since the last frame in pixels (zero in the frame it began).
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform::input
