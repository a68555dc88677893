/*
 * Turns each scripted call into an InputEvent at the end of a queue, which poll hands over in call
 * order. Finger and mouse positions are remembered between calls, so that a lift or a button press
 * given without a position can still report one.
 */
#include "platform/input/ScriptedInput.h"

namespace platform::input {

using Kind = InputEvent::Kind;

namespace {
InputEvent named(Kind kind, const std::string& name, float value = 0) {
  InputEvent e;
  e.kind = kind;
  e.name = name;
  e.value = value;
  return e;
}
InputEvent at(Kind kind, int id, Vec2 position) {
  InputEvent e;
  e.kind = kind;
  e.id = id;
  e.position = position;
  return e;
}
}  // namespace

void ScriptedInput::poll(std::vector<InputEvent>& out) {
  // Appends, leaving events already in the list alone; the strings are moved, so the queue must be
  // cleared before it is used again.
  for (auto& e : queue_) out.push_back(std::move(e));
  queue_.clear();
}

void ScriptedInput::pressKey(const std::string& name) { push(named(Kind::KeyDown, name)); }

void ScriptedInput::releaseKey(const std::string& name) { push(named(Kind::KeyUp, name)); }

void ScriptedInput::setAxis(const std::string& axis, float value, bool oneFrame) {
  InputEvent e = named(Kind::AxisOverride, axis, value);
  e.oneFrame = oneFrame;
  push(std::move(e));
}

void ScriptedInput::clearAxis(const std::string& axis) { push(named(Kind::AxisOverrideClear, axis)); }

void ScriptedInput::setGamepadAxis(const std::string& axis, float value) {
  push(named(Kind::GamepadAxis, axis, value));
}

void ScriptedInput::touchDown(int id, Vec2 pixels) {
  fingers_[id] = pixels;
  push(at(Kind::TouchDown, id, pixels));
}

void ScriptedInput::touchMove(int id, Vec2 pixels) {
  fingers_[id] = pixels;
  push(at(Kind::TouchMove, id, pixels));
}

void ScriptedInput::touchUp(int id, Vec2 pixels) {
  fingers_.erase(id);
  push(at(Kind::TouchUp, id, pixels));
}

// An unknown finger still queues a lift, at a default position. The stored position is copied into
// the argument before the other overload erases the entry.
void ScriptedInput::touchUp(int id) {
  auto it = fingers_.find(id);
  touchUp(id, it == fingers_.end() ? Vec2{} : it->second);
}

// Uses the position of the last mouseMove, so a script moves first and then presses.
void ScriptedInput::mouseDown(int button) { push(at(Kind::MouseDown, button, mouse_)); }

void ScriptedInput::mouseUp(int button) { push(at(Kind::MouseUp, button, mouse_)); }

void ScriptedInput::mouseMove(Vec2 pixels) {
  mouse_ = pixels;
  push(at(Kind::MouseMove, 0, pixels));
}

void ScriptedInput::scroll(float notches) { push(named(Kind::MouseWheel, {}, notches)); }

void ScriptedInput::setAccelerometer(Vec3 g) {
  InputEvent e;
  e.kind = Kind::Accelerometer;
  e.vector = g;
  push(std::move(e));
}

void ScriptedInput::resize(int width, int height) {
  // The size travels in the event's position: width as x, height as y.
  push(at(Kind::ScreenResize, 0, {static_cast<float>(width), static_cast<float>(height)}));
}

// The count travels in the event's id field.
void ScriptedInput::setTouchScreens(int count) { push(at(Kind::TouchScreens, count, {})); }

void ScriptedInput::setGamepads(int count) { push(at(Kind::Gamepads, count, {})); }

}  // namespace platform::input
