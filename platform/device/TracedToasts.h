#pragma once
// The toasts of a run without a window: each one is logged and traced as a "toast" event
// with its own text, and kept in order for tests.

#include <string>
#include <vector>

#include "platform/device/Toasts.h"

namespace platform {
class World;
}

namespace platform::device {

class TracedToasts : public Toasts {
 public:
  explicit TracedToasts(World& world) : world_(world) {}
  /// Logs and traces the toast.
  void post(std::string text) override;
  /// Every toast posted so far, oldest first.
  const std::vector<std::string>& posted() const { return posted_; }

 private:
  World& world_;
  std::vector<std::string> posted_;
};

}  // namespace platform::device
