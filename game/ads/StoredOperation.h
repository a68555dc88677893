#pragma once
// A component's parameterless operation kept to run later (the answer to a rewarded video).
// It holds its component by handle: once that component has been destroyed (its scene has
// gone) invoking it does nothing.
//
//   ads->ShowRewardedVideoAd(StoredOperation::bind(*this, &CrashScript::ContinueFromCrash),
//                            StoredOperation::bind(*this, &CrashScript::ShowFailDialog));

#include <functional>
#include <utility>

#include "platform/core/Component.h"

namespace game::ads {

class StoredOperation {
 public:
  /// Empty: invoking it does nothing.
  StoredOperation() = default;
  /// `fn` run for as long as `owner` lives.
  StoredOperation(platform::Component& owner, std::function<void()> fn)
      : owner_(&owner), hasOwner_(true), fn_(std::move(fn)) {}
  /// `fn` with no component behind it: it always runs.
  explicit StoredOperation(std::function<void()> fn) : fn_(std::move(fn)) {}

  /// Operation `op` of `component`.
  template <typename T>
  static StoredOperation bind(T& component, void (T::*op)()) {
    T* c = &component;
    return StoredOperation(component, [c, op] { (c->*op)(); });
  }

  /// Nothing to run: empty, or its component is gone.
  bool empty() const { return !fn_ || (hasOwner_ && !owner_); }
  /// Runs the operation unless it is empty.
  void invoke() const {
    if (!empty()) fn_();
  }

 private:
  platform::Ref<platform::Component> owner_;
  bool hasOwner_ = false;
  std::function<void()> fn_;
};

}  // namespace game::ads
