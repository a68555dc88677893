#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   platform::Sequence LoadScene() {
//     co_await platform::waitSeconds(3);   // game time; a wait begun at time scale 0 never ends
//     world().loadScene("MainMenu");
//   }
//   startSequence(LoadScene());
//
// Awaitables: waitSeconds (game time), waitRealSeconds (unscaled), nextFrame, endOfFrame,
// and another running sequence's handle (resumes when that one ends or is stopped).
// A wait of 0 s resumes next frame.

#include <coroutine>
#include <cstdint>
#include <exception>

namespace platform {

class Scheduler;

/// Identifies a started sequence; stays valid (reads as ended) after the sequence is gone.
struct SequenceHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const SequenceHandle&) const = default;
};

/// The coroutine type of a timed sequence. Not started until handed to startSequence.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    SequenceHandle self{};
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  /// Hands the coroutine over (to the scheduler).
  std::coroutine_handle<promise_type> release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_{};
};

namespace detail {
enum class WaitKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, Sequence };
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  SequenceHandle other{};
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (scaled by the time scale).
inline detail::WaitAwaiter waitSeconds(double seconds) { return {detail::WaitKind::GameSeconds, seconds}; }
/// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
  return {detail::WaitKind::RealSeconds, seconds};
}
/// Resumes in the next frame, where seconds-waits are resumed.
inline detail::WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame}; }
/// Resumes after this frame has been rendered.
inline detail::WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame}; }
/// Resumes when another sequence ends (at once if it already has).
inline detail::WaitAwaiter waitFor(SequenceHandle other) { return {detail::WaitKind::Sequence, 0, other}; }

}  // namespace platform
