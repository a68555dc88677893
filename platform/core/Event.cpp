#include "platform/core/Event.h"

#include <algorithm>

namespace platform {

Event::Id Event::add(std::function<void()> fn) {
  Id id = next_++;
  subscribers_.push_back({id, std::move(fn)});
  return id;
}

void Event::remove(Id id) {
  subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                    [id](const Subscriber& s) { return s.id == id; }),
                     subscribers_.end());
}

void Event::invoke() {
  // Calls bound in the scene first, then code's subscribers, as buttons do. A subscriber may
  // change the list: call a snapshot.
  invokeAll(calls);
  std::vector<Subscriber> now = subscribers_;
  for (auto& s : now) s.fn();
}

}  // namespace platform
