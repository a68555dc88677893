#pragma once
// Where input comes from: the scripted backend (tests, scenarios) or the window's devices.
// The Input polls it once per frame.

#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform::input {

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  /// Appends every event since the last poll to `out`, oldest first.
  virtual void poll(std::vector<InputEvent>& out) = 0;
  /// What the keyboard's layout prints on the key with stored code `code` (KeyNames.h), or empty
  /// to use the English label.
  virtual std::string keyLabel(int /*code*/) const { return {}; }
};

}  // namespace platform::input
