/*
 * Holds callbacks with a due time and runs them from an end-of-frame hook. The hook is requested
 * again only while items remain, and scheduled_ keeps it to one request at a time.
 */
#include "platform/ads/DeliveryQueue.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform::ads {

namespace {
// Frame times are floats summed into a double: allow for their rounding.
constexpr double kEpsilon = 1e-6;
}  // namespace

DeliveryQueue::DeliveryQueue(World& world) : world_(world) {}

void DeliveryQueue::after(double realSeconds, std::function<void()> fn) {
  const Time& t = world_.time();
  items_.push_back({t.unscaledTime() + std::max(0.0, realSeconds), order_++, t.frameCount(), std::move(fn)});
  schedule();
}

void DeliveryQueue::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  std::weak_ptr<DeliveryQueue*> weak = self_;
  world_.atEndOfFrame([weak] {
    if (auto self = weak.lock()) (*self)->pump();
  });
}

void DeliveryQueue::pump() {
  // Cleared first, so that a callback calling after() can request the next pump.
  scheduled_ = false;
  const Time& t = world_.time();
  const double now = t.unscaledTime() + kEpsilon;
  const int64_t frame = t.frameCount();
  std::vector<Item> due;
  std::vector<Item> waiting;
  for (Item& item : items_)
    (item.due <= now && item.frame < frame ? due : waiting).push_back(std::move(item));
  // The due items are moved out before any runs, so callbacks can append to items_ without
  // disturbing the loop below.
  items_ = std::move(waiting);
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  std::weak_ptr<DeliveryQueue*> alive = self_;
  for (Item& item : due) {
    item.fn();
    // A callback may destroy this queue; no member may be touched after that.
    if (alive.expired()) return;
  }
  if (!items_.empty()) schedule();
}

}  // namespace platform::ads
