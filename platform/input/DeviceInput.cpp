#include "platform/input/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace platform::input {

using Kind = InputEvent::Kind;

namespace {

float deadZone(float v) {
  float m = std::fabs(v);
  if (m < DeviceInput::kStickDeadZone) return 0;
  return std::copysign(std::min(1.0f, (m - DeviceInput::kStickDeadZone) / (1 - DeviceInput::kStickDeadZone)),
                       v);
}

float strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool isBack(DeviceInput::PadButton b) {
  using B = DeviceInput::PadButton;
  return b == B::East || b == B::Back || b == B::Start;
}

}  // namespace

void DeviceInput::poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

void DeviceInput::key(const std::string& name, bool down) {
  if (down ? !keysHeld_.insert(name).second : keysHeld_.erase(name) == 0) return;
  InputEvent e;
  e.kind = down ? Kind::KeyDown : Kind::KeyUp;
  e.name = name;
  push(e);
}

void DeviceInput::mouseButton(int button, bool down, Vec2 pixels) {
  if (down)
    mouseHeld_.insert(button);
  else
    mouseHeld_.erase(button);
  InputEvent e;
  e.kind = down ? Kind::MouseDown : Kind::MouseUp;
  e.id = button;
  e.position = pixels;
  push(e);
}

void DeviceInput::mouseMove(Vec2 pixels) {
  InputEvent e;
  e.kind = Kind::MouseMove;
  e.position = pixels;
  push(e);
}

void DeviceInput::wheel(float notches) {
  InputEvent e;
  e.kind = Kind::MouseWheel;
  e.value = notches;
  push(e);
}

void DeviceInput::touchDown(int id, Vec2 pixels) { push({Kind::TouchDown, {}, id, pixels, 0, {}, false}); }
void DeviceInput::touchMove(int id, Vec2 pixels) { push({Kind::TouchMove, {}, id, pixels, 0, {}, false}); }
void DeviceInput::touchUp(int id, Vec2 pixels) { push({Kind::TouchUp, {}, id, pixels, 0, {}, false}); }

void DeviceInput::resize(int width, int height) {
  screen_ = {float(std::max(1, width)), float(std::max(1, height))};
  pointer_ = {std::clamp(pointer_.x, 0.0f, screen_.x), std::clamp(pointer_.y, 0.0f, screen_.y)};
  InputEvent e;
  e.kind = Kind::ScreenResize;
  e.position = screen_;
  push(e);
}

void DeviceInput::accelerometer(Vec3 g) {
  InputEvent e;
  e.kind = Kind::Accelerometer;
  e.vector = g;
  push(e);
}

void DeviceInput::setBack(bool down) {
  int before = backHolders_;
  backHolders_ = std::max(0, backHolders_ + (down ? 1 : -1));
  if ((before == 0) != (backHolders_ == 0)) key("escape", backHolders_ > 0);
}

void DeviceInput::padAxis(int pad, PadAxis axis, float value) {
  pads_[pad].axes[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
  updateAxes();
}

void DeviceInput::padButton(int pad, PadButton button, bool down) {
  Pad& p = pads_[pad];
  if (down ? !p.held.insert(button).second : p.held.erase(button) == 0) return;
  if (isBack(button)) setBack(down);
  if (button == PadButton::South && (pointerPressing_ || (down && padPointer(now_)))) {
    // The pad pointer is showing: the south button presses where it points.
    pointerPressing_ = down;
    mouseButton(0, down, pointer_);
    return;
  }
  updateAxes();
}

void DeviceInput::padConnected(int pad) {
  if (connected_.insert(pad).second) sendGamepads();
}

void DeviceInput::padRemoved(int pad) {
  if (connected_.erase(pad) > 0) sendGamepads();
  auto it = pads_.find(pad);
  if (it == pads_.end()) return;
  for (PadButton b : std::set<PadButton>(it->second.held)) padButton(pad, b, false);
  pads_.erase(pad);
  updateAxes();
}

void DeviceInput::sendGamepads() {
  InputEvent e;
  e.kind = Kind::Gamepads;
  e.id = static_cast<int>(connected_.size());
  push(e);
}

void DeviceInput::touchScreens(int count) {
  count = std::max(0, count);
  if (count == touchScreens_) return;
  touchScreens_ = count;
  InputEvent e;
  e.kind = Kind::TouchScreens;
  e.id = count;
  push(e);
}

void DeviceInput::updateAxes() {
  float h = 0, v = 0;
  bool jump = false;
  for (auto& entry : pads_) {
    const Pad& p = entry.second;
    auto held = [&p](PadButton b) { return p.held.count(b) != 0; };
    float dx = (held(PadButton::DpadRight) ? 1.0f : 0.0f) - (held(PadButton::DpadLeft) ? 1.0f : 0.0f);
    float dy = (held(PadButton::DpadUp) ? 1.0f : 0.0f) - (held(PadButton::DpadDown) ? 1.0f : 0.0f);
    float triggers = p.axes[int(PadAxis::RightTrigger)] - p.axes[int(PadAxis::LeftTrigger)];
    h = strongest(h, strongest(deadZone(p.axes[int(PadAxis::LeftX)]), dx));
    v = strongest(v, strongest(strongest(deadZone(p.axes[int(PadAxis::LeftY)]), dy), triggers));
    jump = jump || (held(PadButton::South) && !pointerPressing_);
  }
  auto send = [&](const char* axis, float value) {
    auto it = sentAxes_.find(axis);
    if (it != sentAxes_.end() && it->second == value) return;
    sentAxes_[axis] = value;
    InputEvent e;
    e.kind = Kind::GamepadAxis;
    e.name = axis;
    e.value = value;
    push(e);
  };
  send("Horizontal", h);
  send("Vertical", v);
  send("Jump", jump ? 1.0f : 0.0f);
}

void DeviceInput::focusLost(bool pressBack) {
  for (const std::string& k : std::set<std::string>(keysHeld_)) key(k, false);
  for (int b : std::set<int>(mouseHeld_)) mouseButton(b, false, pointer_);
  for (auto& [id, p] : pads_) p = Pad{};
  backHolders_ = 0;
  pointerPressing_ = false;
  updateAxes();
  if (!pressBack) return;
  key("escape", true);
  key("escape", false);
}

void DeviceInput::tick(float dt, double now) {
  now_ = now;
  Vec2 tilt{};
  for (auto& [id, p] : pads_)
    tilt = {strongest(tilt.x, deadZone(p.axes[int(PadAxis::RightX)])),
            strongest(tilt.y, deadZone(p.axes[int(PadAxis::RightY)]))};
  if (tilt == Vec2{}) return;
  if (!padPointer(now)) pointer_ = screen_ * 0.5f;
  pointer_ = pointer_ + tilt * (kPointerSpeed * dt);
  pointer_ = {std::clamp(pointer_.x, 0.0f, screen_.x - 1), std::clamp(pointer_.y, 0.0f, screen_.y - 1)};
  pointerMovedAt_ = now;
  mouseMove(pointer_);
}

std::optional<Vec2> DeviceInput::padPointer(double now) const {
  if (now - pointerMovedAt_ > kPointerShowSeconds && !pointerPressing_) return std::nullopt;
  return pointer_;
}

}  // namespace platform::input
