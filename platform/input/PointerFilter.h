#pragma once
// Something drawn over the game that takes pointer input for itself (the window's ads): the
// Input shows it every mouse and touch event before the game sees it, and an event it takes
// never reaches the game's widgets or the Input's own state.

#include "platform/input/InputEvent.h"

namespace platform::input {

class PointerFilter {
 public:
  virtual ~PointerFilter() = default;
  /// True when it takes `event` (MouseDown/Up/Move/Wheel, TouchDown/Move/Up; pixels, origin
  /// bottom left) for itself.
  virtual bool take(const InputEvent& event) = 0;
};

}  // namespace platform::input
