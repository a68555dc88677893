#pragma once
// What a tween does, before it runs: one property of one scene object (position, scale or
// rotation; the whole vector or one axis; local or world space) toward a target over a
// duration, after a delay, with an easing and an optional completion. A tween with no object
// is a pause (a step of a sequence, or a delayed call). Hand it to TweenEngine::start or to a
// sequence step; the engine's own verbs (moveLocalY, scale, rotateAxis...) build and start one.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/AssetRefs.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/tween/Easing.h"

namespace platform {
class SceneObject;
}

namespace platform::tween {

/// Whose axes a tween works in: the parent's (Local) or the world's.
enum class Space : uint8_t { Local, World };

/// One coordinate axis (for rotations, one Euler angle).
enum class Axis : uint8_t { X, Y, Z };

/// A running or finished tween or sequence; the default value names none.
struct TweenId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  /// True when it was made by an engine (it may have ended since).
  bool valid() const { return generation != 0; }
  bool operator==(const TweenId&) const = default;
};

struct Tween {
  /// The animated property; Pause animates nothing and only takes time.
  enum class Property : uint8_t { Pause, Position, Scale, Rotation };
  /// No single axis: the whole vector or rotation.
  static constexpr int8_t kAllAxes = -1;

  ObjectRef target;
  Property property = Property::Pause;
  /// Axis index (0 x, 1 y, 2 z) of a one-axis tween, or kAllAxes.
  int8_t axis = kAllAxes;
  Space space = Space::Local;
  /// Target of a position or scale, or (one axis) its component `axis`; for a rotation about
  /// one axis, that component in degrees.
  Vec3 to{};
  /// Target of a whole rotation.
  Quat toRotation{};
  /// Duration, seconds of game time (>= 0; 0 jumps to the target when it starts).
  float seconds = 0;
  /// Wait before it starts, seconds of game time (>= 0).
  float delaySeconds = 0;
  Ease easing = Ease::Linear;
  /// Completion by callable (empty: none).
  std::function<void()> onDone;
  /// Completion by an operation name on a scene object (empty op: none).
  BoundCall call;

  /// Position to `to` (world units) in `space`.
  static Tween move(SceneObject& object, Vec3 to, float seconds, Space space = Space::Local);
  /// One coordinate of the position to `to`; the other two are left as they are each frame.
  static Tween moveAxis(SceneObject& object, Axis axis, float to, float seconds, Space space = Space::Local);
  /// Local x, y or z to `to`.
  static Tween moveLocalX(SceneObject& object, float to, float seconds);
  static Tween moveLocalY(SceneObject& object, float to, float seconds);
  static Tween moveLocalZ(SceneObject& object, float to, float seconds);
  /// Scale to `to` (factors); in world space, the scale multiplied down the hierarchy.
  static Tween scale(SceneObject& object, Vec3 to, float seconds, Space space = Space::Local);
  /// One factor of the scale to `to`.
  static Tween scaleAxis(SceneObject& object, Axis axis, float to, float seconds, Space space = Space::Local);
  /// Rotation to `to`, the short way (spherical interpolation).
  static Tween rotate(SceneObject& object, Quat to, float seconds, Space space = Space::Local);
  /// Rotation to Euler angles `degrees` (z, then x, then y), the short way.
  static Tween rotateEuler(SceneObject& object, Vec3 degrees, float seconds, Space space = Space::Local);
  /// One Euler angle to `degrees`, counted from its current value the short way round (359 to
  /// -3.5 is a turn of -2.5); the other two angles stay as they were when it started.
  static Tween rotateAxis(SceneObject& object, Axis axis, float degrees, float seconds,
                          Space space = Space::Local);
  /// Nothing for `seconds` of game time (then the completion, if any).
  static Tween pause(float seconds);

  /// Waits `seconds` (>= 0) of game time before it starts.
  Tween& delay(float seconds);
  Tween& ease(Ease curve);
  /// Calls `fn` once, after the final value is applied; replaces any other completion.
  Tween& onComplete(std::function<void()> fn);
  /// Calls operation `op` (with `arg`) on `object`'s components that have it, active or not,
  /// once, after the final value is applied; replaces any other completion.
  Tween& onComplete(SceneObject& object, std::string op, Value arg = {});
};

}  // namespace platform::tween
