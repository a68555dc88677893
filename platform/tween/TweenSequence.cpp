/*
 * Gathers steps in a vector and hands them to the engine in one go. The completion waits apart in
 * `last_` until start(), so steps added after onComplete() still come before it.
 */
#include "platform/tween/TweenSequence.h"

#include <utility>

#include "platform/tween/TweenEngine.h"

namespace platform::tween {

TweenSequence& TweenSequence::then(Tween step) {
  steps_.push_back(std::move(step));
  return *this;
}

TweenSequence& TweenSequence::pause(float seconds) { return then(Tween::pause(seconds)); }

TweenSequence& TweenSequence::onComplete(std::function<void()> fn) {
  // A fresh zero-length pause drops whatever completion an earlier call stored.
  last_ = Tween::pause(0);
  last_.onComplete(std::move(fn));
  hasLast_ = true;
  return *this;
}

TweenSequence& TweenSequence::onComplete(SceneObject& object, std::string op, Value arg) {
  last_ = Tween::pause(0);
  last_.onComplete(object, std::move(op), std::move(arg));
  hasLast_ = true;
  return *this;
}

TweenId TweenSequence::start() {
  if (hasLast_) {
    steps_.push_back(std::move(last_));
    hasLast_ = false;
  }
  std::vector<Tween> steps;
  // Leaves the builder empty, so a second start() does not send the same steps again.
  steps.swap(steps_);
  return engine_.startSequence(std::move(steps));
}

}  // namespace platform::tween
