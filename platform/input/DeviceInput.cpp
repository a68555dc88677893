/*
 * Turns raw keyboard, mouse, touch, sensor and pad reports into input events, which poll() hands
 * over in order before emptying the queue. Pad buttons become named keys, while triggers and the
 * left stick become key values, merged over all pads. The right stick moves a pointer in tick(),
 * and while that pointer shows, the south button acts as mouse button 0. The sets of held keys and
 * buttons let focusLost() and padRemoved() release what is still down.
 */
#include "platform/input/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace platform::input {

using Kind = InputEvent::Kind;

namespace {

// The range beyond the dead zone is stretched back to 0 … 1, so the value grows from 0 at the edge
// instead of jumping. If the zone were 0.2, a reading of -0.6 would give (0.6 - 0.2) / 0.8 = 0.5,
// returned as -0.5.
float deadZone(float v) {
  float m = std::fabs(v);
  if (m < DeviceInput::kStickDeadZone) return 0;
  return std::copysign(std::min(1.0f, (m - DeviceInput::kStickDeadZone) / (1 - DeviceInput::kStickDeadZone)),
                       v);
}

float strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

void DeviceInput::poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

void DeviceInput::key(const std::string& name, bool down) {
  // Drops a press of a key already held, such as a keyboard's auto-repeat, and a release of one
  // that is not held, so presses and releases alternate for each name.
  if (down ? !keysHeld_.insert(name).second : keysHeld_.erase(name) == 0) return;
  InputEvent e;
  e.kind = down ? Kind::KeyDown : Kind::KeyUp;
  e.name = name;
  push(e);
}

// Unlike key(), this passes repeats on; the held set only tells focusLost() what to release.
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
  // A minimised window may report 0 by 0; at least one pixel each way keeps the size usable as a
  // divisor.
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

const char* DeviceInput::controlName(PadButton b) {
  switch (b) {
    case PadButton::South:
      return "pad a";
    case PadButton::East:
      return "pad b";
    case PadButton::West:
      return "pad x";
    case PadButton::North:
      return "pad y";
    case PadButton::Back:
      return "pad back";
    case PadButton::Start:
      return "pad start";
    case PadButton::LeftShoulder:
      return "pad lb";
    case PadButton::RightShoulder:
      return "pad rb";
    case PadButton::LeftStick:
      return "pad left stick";
    case PadButton::RightStick:
      return "pad right stick";
    case PadButton::DpadUp:
      return "pad dpad up";
    case PadButton::DpadDown:
      return "pad dpad down";
    case PadButton::DpadLeft:
      return "pad dpad left";
    case PadButton::DpadRight:
      return "pad dpad right";
  }
  return "pad a";
}

// Pads share one set of control names, so a key counts as down while at least one pad holds its
// button.
bool DeviceInput::anyPadHolds(PadButton b) const {
  for (const auto& [id, p] : pads_)
    if (p.held.count(b)) return true;
  return false;
}

void DeviceInput::padAxis(int pad, PadAxis axis, float value) {
  // Indexing creates the pad's entry on first use, so axis reports work even before
  // padConnected().
  pads_[pad].axes[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
  updateAnalog();
}

void DeviceInput::padButton(int pad, PadButton button, bool down) {
  Pad& p = pads_[pad];
  // Has to be read before the held set changes. With two pads holding the same button, the key
  // goes down with the first press and up with the last release.
  bool before = anyPadHolds(button);
  if (down ? !p.held.insert(button).second : p.held.erase(button) == 0) return;
  // A release goes to the mouse when the press did, even if the stick has been idle since.
  // Otherwise the mouse button would stay down and a key would get the release instead.
  if (button == PadButton::South && (pointerPressing_ || (down && padPointer(now_)))) {
    // The pad pointer is showing: the south button presses where it points.
    pointerPressing_ = down;
    mouseButton(0, down, pointer_);
    return;
  }
  bool after = anyPadHolds(button);
  if (before != after) key(controlName(button), after);
}

void DeviceInput::padConnected(int pad) {
  // A pad reported twice is counted once, and the event carries the new number of pads, not which
  // one it was.
  if (connected_.insert(pad).second) sendGamepads();
}

void DeviceInput::padRemoved(int pad) {
  if (connected_.erase(pad) > 0) sendGamepads();
  auto it = pads_.find(pad);
  if (it == pads_.end()) return;
  // The buttons are released while the pad's entry still exists, so that the matching up events go
  // out. The loop runs over a copy because padButton() erases from the held set.
  for (PadButton b : std::set<PadButton>(it->second.held)) padButton(pad, b, false);
  pads_.erase(pad);
  updateAnalog();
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

// Each direction takes the strongest value over all pads. A stick at x = -0.6 after the dead zone
// gives left 0.6 and right 0; two pads pushed in opposite ways can raise both.
void DeviceInput::updateAnalog() {
  float lt = 0, rt = 0, up = 0, down = 0, left = 0, right = 0;
  for (const auto& [id, p] : pads_) {
    lt = std::max(lt, p.axes[int(PadAxis::LeftTrigger)]);
    rt = std::max(rt, p.axes[int(PadAxis::RightTrigger)]);
    float x = deadZone(p.axes[int(PadAxis::LeftX)]), y = deadZone(p.axes[int(PadAxis::LeftY)]);
    up = std::max(up, y);
    down = std::max(down, -y);
    left = std::max(left, -x);
    right = std::max(right, x);
  }
  auto send = [&](const char* control, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    auto it = sentValues_.find(control);
    // Only changes are sent. The first call finds no earlier values and so sends all six, zeros
    // included.
    if (it != sentValues_.end() && it->second == value) return;
    sentValues_[control] = value;
    InputEvent e;
    e.kind = Kind::KeyValue;
    e.name = control;
    e.value = value;
    push(e);
  };
  send("pad lt", lt);
  send("pad rt", rt);
  send("pad left stick up", up);
  send("pad left stick down", down);
  send("pad left stick left", left);
  send("pad left stick right", right);
}

void DeviceInput::focusLost(bool pressBack) {
  // Keys pressed through pad buttons are in this set too and are released here; when the pad loop
  // below reaches them, key() ignores the repeat. The copies are needed because each release
  // erases from its set.
  for (const std::string& k : std::set<std::string>(keysHeld_)) key(k, false);
  for (int b : std::set<int>(mouseHeld_)) mouseButton(b, false, pointer_);
  for (auto& [id, p] : pads_)
    for (PadButton b : std::set<PadButton>(p.held)) padButton(id, b, false);
  // Resetting the pads also zeroes their axes, so updateAnalog() sends the triggers and stick back
  // to rest.
  for (auto& [id, p] : pads_) p = Pad{};
  pointerPressing_ = false;
  updateAnalog();
  if (!pressBack) return;
  // Comes after the releases: had Escape been held, this press would be dropped as a repeat.
  key("escape", true);
  key("escape", false);
}

void DeviceInput::tick(float dt, double now) {
  // Button reports carry no time, so padButton() judges whether the pointer shows by the time of
  // the latest tick.
  now_ = now;
  Vec2 tilt{};
  for (auto& [id, p] : pads_)
    tilt = {strongest(tilt.x, deadZone(p.axes[int(PadAxis::RightX)])),
            strongest(tilt.y, deadZone(p.axes[int(PadAxis::RightY)]))};
  // A resting stick leaves the pointer's last-moved time alone, which lets it time out.
  if (tilt == Vec2{}) return;
  // A pointer that had disappeared starts again from the middle of the screen, not from where it
  // was left.
  if (!padPointer(now)) pointer_ = screen_ * 0.5f;
  pointer_ = pointer_ + tilt * (kPointerSpeed * dt);
  // The last pixel is size - 1, so on a screen 1280 wide x stops at 1279.
  pointer_ = {std::clamp(pointer_.x, 0.0f, screen_.x - 1), std::clamp(pointer_.y, 0.0f, screen_.y - 1)};
  pointerMovedAt_ = now;
  mouseMove(pointer_);
}

std::optional<Vec2> DeviceInput::padPointer(double now) const {
  // A held press keeps the pointer showing beyond its time limit, so a long press or a drag does
  // not lose it midway.
  if (now - pointerMovedAt_ > kPointerShowSeconds && !pointerPressing_) return std::nullopt;
  return pointer_;
}

}  // namespace platform::input
