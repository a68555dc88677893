/*
 * Destroys a coroutine frame its Sequence still owns, and passes waits on to the scheduler.
 */
#include "platform/seq/Sequence.h"

#include "platform/seq/Scheduler.h"

namespace platform {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    // Frees the old coroutine, which would otherwise leak when its handle is overwritten.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

namespace detail {
bool WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  auto& p = h.promise();
  return p.scheduler->suspend(p.self, kind, seconds, other);
}
}  // namespace detail

}  // namespace platform
