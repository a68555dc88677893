#pragma once
// A chain of tween steps and pauses, built and then started at once:
//   world.tweens().sequence().then(Tween::scale(hit, Vec3::one(), 0.3f).ease(Ease::OutElastic))
//       .pause(1.0f).then(Tween::scale(hit, Vec3::zero(), 0.2f)).start();
// Each step begins when the one before it ends (then waits its own delay), takes its start
// value then, and runs its own completion. A pause belongs to the object of the step before it
// (or, leading the sequence, the one after). Stopping any step, superseding it, stopping the
// tweens of its object or destroying that object ends the whole sequence silently.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/tween/Tween.h"

namespace platform {
class SceneObject;
}

namespace platform::tween {

class TweenEngine;

class TweenSequence {
 public:
  explicit TweenSequence(TweenEngine& engine) : engine_(engine) {}

  /// Appends a step.
  TweenSequence& then(Tween step);
  /// Appends a pause of `seconds` (>= 0) of game time.
  TweenSequence& pause(float seconds);
  /// Calls `fn` once when the last step has ended; replaces any other completion.
  TweenSequence& onComplete(std::function<void()> fn);
  /// Calls operation `op` on `object` when the last step has ended.
  TweenSequence& onComplete(SceneObject& object, std::string op, Value arg = {});
  /// Hands the steps to the engine. The id is running until the last step ends; stopping it
  /// stops the sequence. An empty sequence gives an invalid id.
  TweenId start();

 private:
  TweenEngine& engine_;
  std::vector<Tween> steps_;
  Tween last_;  // a closing pause that carries the sequence's own completion
  bool hasLast_ = false;
};

}  // namespace platform::tween
