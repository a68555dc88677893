#pragma once
// Where the simulated networks' notifications wait until they are due: each runs at the end
// of the first frame in which its delay of real seconds has passed, and never in the frame it
// was queued, so nothing arrives inside the call that caused it. Runs in order of due time,
// then of queueing. No threads: it runs in the frame loop's last step.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class World;
}

namespace platform::ads {

class DeliveryQueue {
 public:
  explicit DeliveryQueue(World& world);
  DeliveryQueue(const DeliveryQueue&) = delete;
  DeliveryQueue& operator=(const DeliveryQueue&) = delete;

  /// Runs `fn` once `realSeconds` (>= 0) have passed, at the end of a later frame.
  void after(double realSeconds, std::function<void()> fn);
  /// Runs `fn` at the end of the next frame.
  void next(std::function<void()> fn) { after(0, std::move(fn)); }
  /// Number of waiting items.
  size_t pending() const { return items_.size(); }
  /// Drops every waiting item without running it.
  void clear() { items_.clear(); }

 private:
  struct Item {
    double due;
    uint64_t order;
    int64_t frame;
    std::function<void()> fn;
  };
  void schedule();
  void pump();

  World& world_;
  std::vector<Item> items_;
  uint64_t order_ = 0;
  bool scheduled_ = false;
  // Lets a scheduled pump notice that this queue has gone.
  std::shared_ptr<DeliveryQueue*> self_ = std::make_shared<DeliveryQueue*>(this);
};

}  // namespace platform::ads
