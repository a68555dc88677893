#pragma once
// Short messages shown over the game, each with the text it was posted with, in the order
// posted (an Android toast; on desktop the window's overlay, in headless runs the trace).

#include <string>

namespace platform::device {

class Toasts {
 public:
  virtual ~Toasts() = default;
  /// Shows `text` after the toasts posted before it.
  virtual void post(std::string text) = 0;
};

}  // namespace platform::device
