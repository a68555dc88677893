/*
 * Keeps coroutines in a table of reusable slots and drives them from wait to wait. start() runs
 * one at once; a wait it reaches comes in through suspend(), which files its handle in a timer
 * heap, a list or another entry's waiters, and resumeFrame(), resumeEndOfFrame() and finish()
 * later pass such handles to resume(). Stopping does not search those queues: entry() rejects
 * handles left behind because their generation no longer matches.
 */
#include "platform/seq/Scheduler.h"

#include <algorithm>
#include <functional>

#include "platform/core/Time.h"

namespace platform {

namespace {
// Frame times are sums of float steps; a wait due within this much counts as due.
constexpr double kDueSlack = 1e-7;
}  // namespace

// Destroys suspended coroutines without resuming those that wait for them.
Scheduler::~Scheduler() {
  for (Entry& e : entries_)
    if (e.alive && e.coro) e.coro.destroy();
}

Scheduler::Entry* Scheduler::entry(SequenceHandle h) {
  if (h.index >= entries_.size()) return nullptr;
  Entry& e = entries_[h.index];
  return (e.alive && e.generation == h.generation) ? &e : nullptr;
}

const Scheduler::Entry* Scheduler::entry(SequenceHandle h) const {
  return const_cast<Scheduler*>(this)->entry(h);
}

bool Scheduler::running(SequenceHandle h) const { return entry(h) != nullptr; }

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
  Handle coro = sequence.release();
  if (!coro) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[index];
  e.coro = coro;
  e.owner = &owner;
  e.alive = true;
  e.stopRequested = false;
  e.runDepth = 0;
  e.waiters.clear();
  SequenceHandle h{index, e.generation};
  coro.promise().scheduler = this;
  coro.promise().self = h;
  byOwner_[&owner].push_back(h);
  ++live_;
  // The promise must hold its scheduler and handle by now, since the first wait reads both. A
  // sequence without waits ends in here, so the returned handle may already read as ended.
  resume(h);
  return h;
}

void Scheduler::resume(SequenceHandle h) {
  Entry* e = entry(h);
  if (!e) return;
  ++e->runDepth;
  Handle coro = e->coro;
  coro.resume();
  e = &entries_[h.index];  // the table may have grown while it ran
  --e->runDepth;
  // A stop during the run takes effect here, once the outermost resume has returned. final_suspend
  // keeps the frame alive so that done() can still be read.
  if (coro.done() || (e->stopRequested && e->runDepth == 0)) finish(h);
}

void Scheduler::destroyEntry(SequenceHandle h) {
  Entry& e = entries_[h.index];
  if (e.coro) e.coro.destroy();
  e.coro = {};
  e.alive = false;
  // A handle {5, 1} stops matching once slot 5 moves to generation 2, even after the slot is
  // reused.
  ++e.generation;
  free_.push_back(h.index);
  --live_;
  auto it = byOwner_.find(e.owner);
  if (it != byOwner_.end()) {
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), h), v.end());
    if (v.empty()) byOwner_.erase(it);
  }
  e.owner = nullptr;
}

void Scheduler::finish(SequenceHandle h) {
  Entry* e = entry(h);
  if (!e) return;
  // Taken out first: a resumed waiter may start a sequence that reuses this slot, which clears its
  // list, or grows the table.
  std::vector<SequenceHandle> waiters = std::move(e->waiters);
  destroyEntry(h);
  for (SequenceHandle w : waiters) resume(w);
}

void Scheduler::stop(SequenceHandle h) {
  Entry* e = entry(h);
  if (!e) return;
  if (e->runDepth > 0) {
    // It is on the call stack: it ends at its next wait.
    e->stopRequested = true;
    return;
  }
  finish(h);
}

void Scheduler::stopAll(const Component& owner) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  // Copied because stop() can reach destroyEntry(), which shrinks this list and may erase its map
  // node.
  std::vector<SequenceHandle> list = it->second;
  for (SequenceHandle h : list) stop(h);
}

void Scheduler::pushTimer(std::vector<Timer>& heap, double due, SequenceHandle h) {
  heap.push_back({due, order_++, time_.frameCount(), h});
  std::push_heap(heap.begin(), heap.end(), std::greater<Timer>{});
}

bool Scheduler::suspend(SequenceHandle self, detail::WaitKind kind, double seconds, SequenceHandle other) {
  Entry* e = entry(self);
  if (!e) return true;
  if (e->stopRequested) return true;  // ends when its resume returns
  using detail::WaitKind;
  switch (kind) {
    case WaitKind::GameSeconds:
      if (seconds <= 0) {
        nextFrame_.push_back({self, time_.frameCount()});
      } else {
        pushTimer(gameTimers_, time_.timePrecise() + seconds, self);
      }
      return true;
    case WaitKind::RealSeconds:
      if (seconds <= 0) {
        nextFrame_.push_back({self, time_.frameCount()});
      } else {
        pushTimer(realTimers_, time_.unscaledTime() + seconds, self);
      }
      return true;
    case WaitKind::NextFrame:
      nextFrame_.push_back({self, time_.frameCount()});
      return true;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(self);
      return true;
    case WaitKind::Sequence: {
      // A sequence waiting for itself would never be resumed, so it goes on.
      if (other == self) return false;
      Entry* target = entry(other);
      if (!target) return false;  // already over: go on at once
      target->waiters.push_back(self);
      return true;
    }
  }
  return true;
}

void Scheduler::resumeTimers(std::vector<Timer>& heap, double now, int64_t frame) {
  std::vector<Timer> later;
  // With due 2.0 and now 1.99999995, the sum is 2.00000005 and the timer counts as due.
  while (!heap.empty() && heap.front().due <= now + kDueSlack) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<Timer>{});
    Timer t = heap.back();
    heap.pop_back();
    if (!entry(t.seq)) continue;  // stopped since
    if (t.frame >= frame) {
      later.push_back(t);  // began this frame: not before the next
      continue;
    }
    resume(t.seq);
  }
  // Put back only after the loop; inside it they would still be due and be popped again forever.
  for (const Timer& t : later) {
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), std::greater<Timer>{});
  }
}

void Scheduler::resumeFrame() {
  int64_t frame = time_.frameCount();
  std::vector<FrameWait> waiting;
  // Swapped out because a resumed sequence may add new waits to nextFrame_ while the loop runs.
  waiting.swap(nextFrame_);
  for (const FrameWait& w : waiting) {
    if (w.frame >= frame) {
      nextFrame_.push_back(w);
    } else {
      resume(w.seq);
    }
  }
  resumeTimers(gameTimers_, time_.timePrecise(), frame);
  resumeTimers(realTimers_, time_.unscaledTime(), frame);
}

void Scheduler::resumeEndOfFrame() {
  std::vector<SequenceHandle> waiting;
  // A wait begun during this pass lands in the emptied list and runs in the next pass.
  waiting.swap(endOfFrame_);
  for (SequenceHandle h : waiting) resume(h);
}

}  // namespace platform
