#pragma once
// Runs every tween of a World, advanced in scaled game time at frame step 5 (time scale 0
// freezes them). Contract:
// - A tween's clock starts at the game time it is made (one made during a frame's updates is
//   first advanced by the next frame's time, like a timed wait). After its delay it starts: it
//   takes its start value from the object as it is then, and stops every running tween of the
//   same property on the same object (position and position.y clash; local x and local y do
//   not; position in different spaces clash on any axis; any two rotations clash), together
//   with the rest of any other sequence still to run on that property.
// - At the end the target value is set exactly, then the completion runs once: a callable, or
//   an operation by name through BoundCall, so it also reaches an inactive object (traced as a
//   "tween" event). Stopped or superseded tweens run no completion.
// - Tweens go on while their object is inactive and end silently once it is destroyed (and so
//   does any sequence with a step on it).
// - A completion callable must stay safe to call for the tween's life: capture handles, not
//   pointers to objects that may be destroyed before it ends.
// - Tweens made or stopped inside a completion are safe; one made during an advance first
//   runs at the next. Advancing allocates nothing once the tables have grown.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace platform::tween {

class TweenEngine : private WorldSystem {
 public:
  /// Joins `world`'s systems to hear of destroyed objects.
  explicit TweenEngine(World& world);
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  /// Advances every running tween by `scaledDt` seconds of game time (frame step 5).
  void advance(float scaledDt);

  /// Takes `tween`; it starts at the next advance, after its delay. A tween whose object is
  /// gone, or belongs to another world, is refused (invalid handle).
  TweenHandle start(Tween tween);
  /// A sequence builder; its start() hands the chain to this engine.
  TweenSequence sequence() { return TweenSequence(*this); }

  // Verbs: build a tween (see Tween) and start it. Durations in seconds of game time.
  /// Position to `to` (world units).
  TweenHandle move(SceneObject& o, Vec3 to, float seconds, Space space = Space::Local) {
    return start(Tween::move(o, to, seconds, space));
  }
  /// One coordinate of the position; the others are left as they are.
  TweenHandle moveAxis(SceneObject& o, Axis axis, float to, float seconds, Space space = Space::Local) {
    return start(Tween::moveAxis(o, axis, to, seconds, space));
  }
  /// Local x, y or z.
  TweenHandle moveLocalX(SceneObject& o, float to, float seconds) {
    return start(Tween::moveLocalX(o, to, seconds));
  }
  TweenHandle moveLocalY(SceneObject& o, float to, float seconds) {
    return start(Tween::moveLocalY(o, to, seconds));
  }
  TweenHandle moveLocalZ(SceneObject& o, float to, float seconds) {
    return start(Tween::moveLocalZ(o, to, seconds));
  }
  /// Scale to `to` (factors).
  TweenHandle scale(SceneObject& o, Vec3 to, float seconds, Space space = Space::Local) {
    return start(Tween::scale(o, to, seconds, space));
  }
  /// One factor of the scale.
  TweenHandle scaleAxis(SceneObject& o, Axis axis, float to, float seconds, Space space = Space::Local) {
    return start(Tween::scaleAxis(o, axis, to, seconds, space));
  }
  /// Rotation to `to`, the short way.
  TweenHandle rotate(SceneObject& o, Quat to, float seconds, Space space = Space::Local) {
    return start(Tween::rotate(o, to, seconds, space));
  }
  /// Rotation to Euler angles in degrees, the short way.
  TweenHandle rotateEuler(SceneObject& o, Vec3 degrees, float seconds, Space space = Space::Local) {
    return start(Tween::rotateEuler(o, degrees, seconds, space));
  }
  /// One Euler angle to `degrees`, the short way round from its current value.
  TweenHandle rotateAxis(SceneObject& o, Axis axis, float degrees, float seconds,
                         Space space = Space::Local) {
    return start(Tween::rotateAxis(o, axis, degrees, seconds, space));
  }

  /// Stops a tween (or the sequence it belongs to) without completion; no effect once ended.
  void stop(TweenId id);
  /// Stops every tween of `object`, and every sequence with a step on it, without completions.
  void stopAll(SceneObject& object);
  /// True while the tween (or sequence step) waits, runs or is still to come in its sequence.
  bool isRunning(TweenId id) const;
  /// True while any tween on `object` waits, runs or is still to come in a sequence.
  bool isTweening(SceneObject& object) const;
  /// Number of tweens waiting, running or still to come.
  size_t count() const { return live_; }

 private:
  friend class TweenHandle;
  friend class TweenSequence;

  enum class State : uint8_t { Free, Chained, Waiting, Running, Dead };
  static constexpr uint32_t kNone = UINT32_MAX;

  // Everything an advance touches; completions sit apart in `finishes_`.
  struct Record {
    ObjectRef target;
    double begin = 0;  // engine time at which the delay begins
    Vec3 from{};       // start value; a one-axis rotation keeps all three Euler angles
    Vec3 to{};
    Quat fromRotation{};
    Quat toRotation{};
    float span = 0;  // one-axis rotation: signed turn in degrees, the short way
    float delay = 0;
    float duration = 0;
    uint32_t generation = 1;
    uint32_t chain = 0;           // sequence number; 0 for a tween on its own
    uint32_t chainNext = kNone;   // next step of the sequence
    uint32_t objectPrev = kNone;  // list of the tweens on one object slot
    uint32_t objectNext = kNone;
    Tween::Property property = Tween::Property::Pause;
    int8_t axis = Tween::kAllAxes;
    Space space = Space::Local;
    Ease ease = Ease::Linear;
    State state = State::Free;
  };
  struct Finish {
    std::function<void()> fn;
    BoundCall call;
  };

  void objectDestroyed(SceneObject& object) override { stopAll(object); }
  TweenId startSequence(std::vector<Tween> steps);
  void setDelay(TweenId id, float seconds);
  void setEase(TweenId id, Ease curve);
  void setCompletion(TweenId id, std::function<void()> fn, BoundCall call);

  Record* find(TweenId id);
  const Record* find(TweenId id) const;
  static bool alive(const Record& r) { return r.state != State::Free && r.state != State::Dead; }
  uint32_t take(Tween&& tween, State state, double begin);
  void step(uint32_t slot);
  void begin(uint32_t slot, SceneObject& object);
  void finish(uint32_t slot, SceneObject* object);
  static void apply(const Record& r, Transform& t, float progress, bool atEnd);
  void kill(uint32_t slot);
  void release(uint32_t slot);
  void compact();
  uint32_t firstOn(const SceneObject& object) const;
  double now() const;

  World& world_;
  std::vector<Record> records_;
  std::vector<Finish> finishes_;  // same index as records_
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;     // live slots in the order they were made
  std::vector<uint32_t> byObject_;  // first record per object slot index
  double clock_ = 0;                // sum of every advance, seconds
  double worldTimeAtAdvance_ = 0;   // the world's game time at the last advance
  uint32_t nextChain_ = 1;
  size_t live_ = 0;
  bool advancing_ = false;
};

}  // namespace platform::tween
