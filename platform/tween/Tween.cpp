/*
 * Fills in tween descriptions; nothing moves until an engine takes one. Whole-vector and one-axis
 * builders meet in one helper, while a pause is built bare, without object or axis. The setters
 * change the tween in place and return it, so calls can be chained; setting the same thing twice
 * keeps the last value.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/core/SceneObject.h"

namespace platform::tween {

namespace {

// Negative or NaN times count as none.
float nonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

Tween make(SceneObject& object, Tween::Property property, int8_t axis, Vec3 to, float seconds, Space space) {
  Tween t;
  t.target = ObjectRef(&object);
  t.property = property;
  t.axis = axis;
  t.space = space;
  t.to = to;
  t.seconds = nonNegative(seconds);
  return t;
}

// Only the chosen component carries meaning: the engine reads `to` at the tween's axis and ignores
// the other two.
Vec3 onAxis(Axis axis, float value) {
  Vec3 v{};
  (axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z) = value;
  return v;
}

}  // namespace

Tween Tween::move(SceneObject& object, Vec3 to, float seconds, Space space) {
  return make(object, Property::Position, kAllAxes, to, seconds, space);
}

Tween Tween::moveAxis(SceneObject& object, Axis axis, float to, float seconds, Space space) {
  return make(object, Property::Position, static_cast<int8_t>(axis), onAxis(axis, to), seconds, space);
}

Tween Tween::moveLocalX(SceneObject& object, float to, float seconds) {
  return moveAxis(object, Axis::X, to, seconds, Space::Local);
}

Tween Tween::moveLocalY(SceneObject& object, float to, float seconds) {
  return moveAxis(object, Axis::Y, to, seconds, Space::Local);
}

Tween Tween::moveLocalZ(SceneObject& object, float to, float seconds) {
  return moveAxis(object, Axis::Z, to, seconds, Space::Local);
}

Tween Tween::scale(SceneObject& object, Vec3 to, float seconds, Space space) {
  return make(object, Property::Scale, kAllAxes, to, seconds, space);
}

Tween Tween::scaleAxis(SceneObject& object, Axis axis, float to, float seconds, Space space) {
  return make(object, Property::Scale, static_cast<int8_t>(axis), onAxis(axis, to), seconds, space);
}

Tween Tween::rotate(SceneObject& object, Quat to, float seconds, Space space) {
  Tween t = make(object, Property::Rotation, kAllAxes, {}, seconds, space);
  t.toRotation = to.normalized();
  return t;
}

Tween Tween::rotateEuler(SceneObject& object, Vec3 degrees, float seconds, Space space) {
  // A quaternion holds no whole turns: 370 degrees about one axis ends in the same orientation as
  // 10.
  Tween t = rotate(object, Quat::euler(degrees), seconds, space);
  t.to = degrees;
  return t;
}

Tween Tween::rotateAxis(SceneObject& object, Axis axis, float degrees, float seconds, Space space) {
  // Stays an angle, not a quaternion, because the engine works out the signed turn only when the
  // tween starts: from 350 to 10 it turns by +20.
  return make(object, Property::Rotation, static_cast<int8_t>(axis), onAxis(axis, degrees), seconds, space);
}

Tween Tween::pause(float seconds) {
  Tween t;
  t.seconds = nonNegative(seconds);
  return t;
}

Tween& Tween::delay(float seconds) {
  delaySeconds = nonNegative(seconds);
  return *this;
}

Tween& Tween::ease(Ease curve) {
  easing = curve;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  onDone = std::move(fn);
  // The engine tries a named operation before the callable, so one left here would run instead of
  // `fn`.
  call = {};
  return *this;
}

Tween& Tween::onComplete(SceneObject& object, std::string op, Value arg) {
  onDone = nullptr;
  call = {};
  // The engine resolves this reference when the tween ends and skips the call if the object is
  // gone.
  call.target = ObjectRef(&object);
  call.op = std::move(op);
  call.arg = std::move(arg);
  return *this;
}

}  // namespace platform::tween
