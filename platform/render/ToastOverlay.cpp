#include "platform/render/ToastOverlay.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform::render {

void ToastOverlay::post(std::string text) {
  double now = clock_.time().unscaledTime();
  // Each starts when it is posted or when the one before it ends, whichever is later.
  double start = queue_.empty() ? now : std::max(now, queue_.back().start + kSeconds);
  queue_.push_back({text, start});
  TracedToasts::post(std::move(text));
}

std::optional<ToastOverlay::Showing> ToastOverlay::showing(double now) {
  while (!queue_.empty() && queue_.front().start + kSeconds <= now) queue_.pop_front();
  if (queue_.empty() || queue_.front().start > now) return std::nullopt;
  const Entry& e = queue_.front();
  double t = now - e.start;
  double k = std::min({1.0, t / kFade, (kSeconds - t) / kFade});
  return Showing{e.text, static_cast<float>(std::clamp(k, 0.0, 1.0))};
}

}  // namespace platform::render
