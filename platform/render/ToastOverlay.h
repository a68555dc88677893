#pragma once
// The toasts of a run that draws: each posted text is logged and traced (as without a window)
// and queued to show at the bottom of the screen, one after another, each for kSeconds of real
// time (a paused game still shows them) with its own text. The renderer installs it in the
// world's device services and draws the one showing.

#include <deque>
#include <optional>
#include <string>

#include "platform/device/TracedToasts.h"

namespace platform::render {

class ToastOverlay : public device::TracedToasts {
 public:
  /// Seconds each toast shows, and of its fade in and out within that.
  static constexpr double kSeconds = 2.0;
  static constexpr double kFade = 0.25;

  explicit ToastOverlay(World& world) : TracedToasts(world), clock_(world) {}
  /// Logs, traces and queues `text` behind the toasts still waiting or showing.
  void post(std::string text) override;

  /// What shows at a moment.
  struct Showing {
    std::string text;
    /// 0 … 1 while it fades in and out.
    float opacity = 1;
  };
  /// The toast showing at real time `now` (seconds, as Time::unscaledTime), if any.
  std::optional<Showing> showing(double now);
  /// Toasts not yet over (the one showing among them).
  size_t pending() const { return queue_.size(); }

 private:
  struct Entry {
    std::string text;
    double start = 0;
  };
  World& clock_;
  std::deque<Entry> queue_;
};

}  // namespace platform::render
