#pragma once
// A list of parameterless operations raised together: C++ subscribers (added and removed by
// id) and calls bound in a scene file. Subscribing or unsubscribing while it is raised is safe.

#include <functional>
#include <vector>

#include "platform/core/AssetRefs.h"

namespace platform {

class Event {
 public:
  using Id = int;
  /// Adds a subscriber; returns its id for remove().
  Id add(std::function<void()> fn);
  /// Removes a subscriber (no effect if it is not there).
  void remove(Id id);
  /// Runs the bound calls, then every subscriber in the order they were added.
  void invoke();
  /// Number of C++ subscribers.
  size_t size() const { return subscribers_.size(); }

  /// Calls set in a scene file.
  CallList calls;

 private:
  struct Subscriber {
    Id id;
    std::function<void()> fn;
  };
  std::vector<Subscriber> subscribers_;
  Id next_ = 1;
};

}  // namespace platform
