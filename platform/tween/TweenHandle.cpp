/*
 * Passes each setting on to the engine under the stored id, so copies of a handle act on the same
 * tween. A default-made handle has a null engine: its calls change nothing and running() is false.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenEngine.h"

namespace platform::tween {

TweenHandle& TweenHandle::delay(float seconds) {
  if (engine_) engine_->setDelay(id_, seconds);
  return *this;
}

TweenHandle& TweenHandle::ease(Ease curve) {
  if (engine_) engine_->setEase(id_, curve);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (engine_) engine_->setCompletion(id_, std::move(fn), {});
  return *this;
}

TweenHandle& TweenHandle::onComplete(SceneObject& object, std::string op, Value arg) {
  if (engine_) {
    BoundCall call;
    call.target = ObjectRef(&object);
    call.op = std::move(op);
    call.arg = std::move(arg);
    // The null function clears a C++ completion set earlier, just as the other overload passes an
    // empty bound call.
    engine_->setCompletion(id_, nullptr, std::move(call));
  }
  return *this;
}

bool TweenHandle::running() const { return engine_ && engine_->isRunning(id_); }

void TweenHandle::stop() {
  if (engine_) engine_->stop(id_);
}

}  // namespace platform::tween
