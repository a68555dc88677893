#pragma once
// C++ callbacks a widget calls after its bound calls. A callback added with an owner is
// skipped (and dropped) once that component is destroyed.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace platform::ui {

template <typename... Args>
class ListenerList {
 public:
  /// Adds `fn`; returns an id for remove().
  int add(std::function<void(Args...)> fn, Ref<Component> owner = {}) {
    entries_.push_back({next_, std::move(fn), owner, static_cast<bool>(owner)});
    return next_++;
  }
  void remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  /// Calls every live callback in the order added; callbacks added meanwhile wait for the next.
  void invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && !e.owner; });
    std::vector<Entry> now = entries_;
    for (const Entry& e : now)
      if (!e.hasOwner || e.owner) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> fn;
    Ref<Component> owner;
    bool hasOwner;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace platform::ui
