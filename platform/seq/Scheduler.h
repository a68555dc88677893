#pragma once
// Owns every running timed sequence and resumes it when its wait is over. Waits on seconds
// sit in two heaps (game and real time) so that thousands of waiting sequences cost only
// those that come due. A wait never resumes in the frame it began.

#include <coroutine>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/seq/Sequence.h"

namespace platform {

class Component;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Takes `sequence` for `owner` and runs it at once up to its first wait.
  SequenceHandle start(Component& owner, Sequence sequence);
  /// Stops a sequence (no effect once ended). A sequence may stop itself.
  void stop(SequenceHandle handle);
  /// Stops every sequence of `owner`.
  void stopAll(const Component& owner);
  /// True while the sequence has neither ended nor been stopped.
  bool running(SequenceHandle handle) const;
  /// Number of sequences alive.
  size_t count() const { return live_; }

  /// Frame step 4: resumes next-frame waits begun before this frame and seconds-waits that are
  /// due now.
  void resumeFrame();
  /// Frame step 8: resumes end-of-frame waits.
  void resumeEndOfFrame();

  // Used by the awaiters: false means "do not suspend, go on at once".
  bool suspend(SequenceHandle self, detail::WaitKind kind, double seconds, SequenceHandle other);

 private:
  using Handle = std::coroutine_handle<Sequence::promise_type>;
  struct Entry {
    Handle coro{};
    const Component* owner = nullptr;
    uint32_t generation = 1;
    bool alive = false;
    bool stopRequested = false;
    int runDepth = 0;                     // >0 while on the call stack
    std::vector<SequenceHandle> waiters;  // sequences waiting for this one to end
  };
  struct Timer {
    double due;
    uint64_t order;  // ties resume in the order the waits began
    int64_t frame;   // frame the wait began in
    SequenceHandle seq;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
  };

  Entry* entry(SequenceHandle h);
  const Entry* entry(SequenceHandle h) const;
  void resume(SequenceHandle h);
  void finish(SequenceHandle h);
  void resumeTimers(std::vector<Timer>& heap, double now, int64_t frame);
  void destroyEntry(SequenceHandle h);
  void pushTimer(std::vector<Timer>& heap, double due, SequenceHandle h);

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  std::unordered_map<const Component*, std::vector<SequenceHandle>> byOwner_;
  std::vector<Timer> gameTimers_;
  std::vector<Timer> realTimers_;
  struct FrameWait {
    SequenceHandle seq;
    int64_t frame;
  };
  std::vector<FrameWait> nextFrame_;
  std::vector<SequenceHandle> endOfFrame_;
  uint64_t order_ = 0;
  const Time& time_;
};

}  // namespace platform
