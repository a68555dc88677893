#pragma once
// Where input comes from: the scripted backend (tests, scenarios) or the window's devices.
// The Input polls it once per frame.

#include <vector>

#include "platform/input/InputEvent.h"

namespace platform::input {

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  /// Appends every event since the last poll to `out`, oldest first.
  virtual void poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace platform::input
