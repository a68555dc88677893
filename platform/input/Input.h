#pragma once
// Skeleton: the input model (to be completed). The World calls only what is declared here.

namespace platform::input {

class Input {
 public:
  /// Samples the backend for this frame (frame step 2).
  void beginFrame(float unscaledDt);
};

}  // namespace platform::input
