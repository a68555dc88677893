#pragma once
// A tween the engine has taken, for finishing its description in the same expression:
//   world.tweens().moveLocalY(dialog, 0, 0.55f).delay(0.2f).ease(Ease::OutExpo)
//       .onComplete(dialog, "HideDialog");
// It starts at the engine's next advance, so settings made before then all apply. Converts to
// the tween's TweenId; does nothing once the tween has ended.

#include <functional>
#include <string>

#include "platform/core/Value.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace platform {
class SceneObject;
}

namespace platform::tween {

class TweenEngine;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}

  /// Waits `seconds` (>= 0) of game time before it starts; no effect once it has started.
  TweenHandle& delay(float seconds);
  TweenHandle& ease(Ease curve);
  /// Calls `fn` once, after the final value is applied; replaces any other completion.
  TweenHandle& onComplete(std::function<void()> fn);
  /// Calls operation `op` (with `arg`) on `object`'s components that have it, active or not;
  /// replaces any other completion.
  TweenHandle& onComplete(SceneObject& object, std::string op, Value arg = {});

  TweenId id() const { return id_; }
  operator TweenId() const { return id_; }
  /// True until it ends or is stopped.
  bool running() const;
  /// Stops it without its completion.
  void stop();

 private:
  TweenEngine* engine_ = nullptr;
  TweenId id_{};
};

}  // namespace platform::tween
