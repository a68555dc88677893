/*
 * Turns a backend's queue of events into a per-frame snapshot that the queries read. beginFrame
 * clears the one-frame edges, polls the backend, passes events through the pointer filters to
 * process, then rebuilds the touch list and steps the key axes. Key state sits in parallel vectors
 * indexed by the number keyIndex gives, and an event that process refuses waits in deferred_ for
 * the next frame. Button queries resolve an action through bindings_ when asked, while key axes
 * resolve theirs once per beginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

namespace platform::input {

using Kind = InputEvent::Kind;

namespace {
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerNotch = 0.1f;
// Applied to gamepad values set for an axis; key axes use the dead zone of their own ramp.
constexpr float kDefaultDeadZone = 0.001f;
// An analogue pad control counts as held from half way.
constexpr float kAnalogHeld = 0.5f;

// Cuts without rescaling: with a zone of 0.001, 0.0005 becomes 0 and 0.002 stays 0.002.
float deadZoned(float v, float zone) { return std::fabs(v) < zone ? 0.0f : v; }
// Compares magnitudes but keeps the sign, so 0.4 against −0.7 gives −0.7; a tie keeps `a`.
float strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

// The four vectors share one size, so an index from keyIndex that is not negative fits them all.
// "Jump" has an empty negative action, which actionState skips, so its keys only push it upward
// from 0.
Input::Input() {
  size_t n = static_cast<size_t>(keyCount());
  held_.assign(n, false);
  down_.assign(n, false);
  up_.assign(n, false);
  value_.assign(n, 0.0f);
  keyAxes_.push_back({"Horizontal", "Steer Left", "Steer Right", {}});
  keyAxes_.push_back({"Vertical", "Brake", "Accelerate", {}});
  keyAxes_.push_back({"Jump", "", "Handbrake", {}});
}

Input::~Input() = default;

// Only the pointer changes: held keys, fingers and deferred events carry over. The backend must
// outlive its use here, as beginFrame and keyLabel call through the pointer.
void Input::setBackend(InputBackend* backend) { backend_ = backend; }

void Input::addPointerFilter(std::weak_ptr<PointerFilter> filter) { filters_.push_back(std::move(filter)); }

// Returns true when a filter took the event, which then never reaches process. Kinds other than
// mouse and touch are not offered to filters.
bool Input::filtered(const InputEvent& e) {
  switch (e.kind) {
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
    case Kind::MouseWheel:
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
      break;
    default:
      return false;
  }
  filters_.erase(std::remove_if(filters_.begin(), filters_.end(), [](const auto& f) { return f.expired(); }),
                 filters_.end());
  for (auto it = filters_.rbegin(); it != filters_.rend(); ++it)
    if (auto f = it->lock(); f && f->take(e)) return true;
  return false;
}

// A width or height of 0 or less becomes 1, so code dividing by the size meets no zero.
void Input::setScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

// ---------------------------------------------------------------- sampling

void Input::beginFrame(float unscaledDt) {
  std::fill(down_.begin(), down_.end(), false);
  std::fill(up_.begin(), up_.end(), false);
  downOrder_.clear();
  mouseDown_ = {};
  mouseUp_ = {};
  wheel_ = 0;
  Vec2 mouseStart = mouse_;
  // An ended finger stays in the list for the frame that reports it and leaves here, which frees
  // its id for a new landing.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended; }),
                 fingers_.end());
  for (Finger& f : fingers_) {
    f.began = false;
    f.previous = f.position;
  }
  // A one-frame override arrives during one beginFrame, is marked seen at that call's end and is
  // erased here in the next, so queries have a whole frame to read it.
  for (auto it = overrides_.begin(); it != overrides_.end();)
    it = (it->second.oneFrame && it->second.seen) ? overrides_.erase(it) : std::next(it);

  // Events held back last frame come first. An event that would undo something of this frame
  // (a release of a key pressed this frame, a lift of a finger that just landed) waits for the
  // next frame, with every later event of the same key, finger or mouse, so nothing is lost.
  events_.clear();
  // The swap also empties deferred_ for this frame's refusals. The backend has to append to
  // events_, since the held-back events are already in it.
  events_.swap(deferred_);
  (backend_ ? static_cast<InputBackend&>(*backend_) : scripted_).poll(events_);
  // Down, up, down of one key in a single poll spreads over three frames: the first down applies,
  // the up is refused and blocks the channel, so the second down waits behind it. The prefixes
  // keep key "1" ("k1") apart from finger 1 ("t1").
  std::set<std::string> blocked;
  for (const InputEvent& e : events_) {
    std::string channel;
    switch (e.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp:
      case Kind::KeyValue:
        channel = "k" + e.name;
        break;
      case Kind::TouchDown:
      case Kind::TouchMove:
      case Kind::TouchUp:
        channel = "t" + std::to_string(e.id);
        break;
      case Kind::MouseDown:
      case Kind::MouseUp:
      case Kind::MouseMove:
        channel = "m";
        break;
      default:
        break;
    }
    // Kinds without a channel, such as the wheel or the accelerometer, are never held back.
    if (!channel.empty() && blocked.count(channel)) {
      deferred_.push_back(e);
      continue;
    }
    // A finger on an overlay (an ad) is as good a sign of a touch screen as one on the game.
    if (e.kind == Kind::TouchDown) fingerSeen_ = true;
    if (!filters_.empty() && filtered(e)) continue;
    if (!process(e)) {
      blocked.insert(channel);
      deferred_.push_back(e);
    }
  }
  for (auto& [name, o] : overrides_) o.seen = true;
  // Net movement: moves of +5 and −5 pixels within the frame give 0.
  mouseDelta_ = mouse_ - mouseStart;

  touches_.clear();
  auto addTouch = [&](const Finger& f) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // A finger that lands and moves in the same frame still reports no delta; its position is
    // already the latest one.
    t.deltaPosition = f.began ? Vec2{} : f.position - f.previous;
    t.phase = f.began                       ? TouchPhase::Began
              : f.ended                     ? TouchPhase::Ended
              : (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary
                                            : TouchPhase::Moved;
    touches_.push_back(t);
  };
  for (const Finger& f : fingers_)
    if (f.id != kMouseTouchId) addTouch(f);
  for (const Finger& f : fingers_)
    if (f.id == kMouseTouchId) addTouch(f);

  for (KeyAxis& a : keyAxes_) {
    // Refreshed each frame, so a sensitivity given to setAxisRamp for this axis lasts only until
    // here.
    if (a.name == "Horizontal") a.ramp.sensitivity = float(bindings_.steeringSensitivity());
    bool pos = false, neg = false;
    float analogPos = 0, analogNeg = 0;
    actionState(a.positive, pos, analogPos);
    actionState(a.negative, neg, analogNeg);
    // Opposite keys held together cancel to 0, and the value then falls back by gravity.
    float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    a.raw = target;
    if (target != 0) {
      // With sensitivity 3 and a frame of 0.02 s, a value of −0.5 pressed to the right snaps to 0
      // and becomes 0.06 in the same frame.
      if (a.ramp.snap && a.value * target < 0) a.value = 0;
      a.value = std::clamp(a.value + target * a.ramp.sensitivity * unscaledDt, -1.0f, 1.0f);
    } else {
      float step = a.ramp.gravity * unscaledDt;
      // The last step lands exactly on 0: 0.05 with a step of 0.06 becomes 0, not −0.01, so the
      // value cannot swing around 0.
      a.value = std::fabs(a.value) <= step ? 0.0f : a.value - std::copysign(step, a.value);
    }
    a.analog = analogPos - analogNeg;
  }
}

// Adds to what the caller passes in, so both outputs must start at false and 0. An analogue
// control never sets `digital`, which keeps a half-pulled trigger from also ramping the axis like
// a key.
void Input::actionState(std::string_view action, bool& digital, float& analog) const {
  if (action.empty() || actionsHeld_) return;
  for (const std::string& c : bindings_.controls(action)) {
    int k = keyIndex(c);
    if (k < 0) continue;
    if (isAnalogKey(k))
      analog = std::max(analog, value_[size_t(k)]);
    else
      digital = digital || held_[size_t(k)];
  }
}

// Callers must first check that the state really changes, since this records an edge each time. A
// release also updates the last device.
void Input::setKey(int k, bool press) {
  size_t i = static_cast<size_t>(k);
  held_[i] = press;
  (press ? down_ : up_)[i] = true;
  if (press) downOrder_.emplace_back(keyName(k));
  lastDevice_ = isPadKey(k) ? InputDevice::Gamepad : InputDevice::Keyboard;
}

// False means "try again next frame", and the key, button or finger concerned is then left
// unchanged. Events that can never apply, such as unknown keys, return true so that they are
// dropped instead of being deferred forever.
bool Input::process(const InputEvent& e) {
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      int k = keyOf(e.name);
      if (k < 0) return true;
      size_t i = static_cast<size_t>(k);
      bool press = e.kind == Kind::KeyDown;
      if (press ? up_[i] : down_[i]) return false;
      value_[i] = press ? 1.0f : 0.0f;
      if (held_[i] == press) return true;  // repeat, or release of a key not held
      setKey(k, press);
      return true;
    }
    case Kind::KeyValue: {
      int k = keyOf(e.name);
      if (k < 0) return true;
      size_t i = static_cast<size_t>(k);
      // The finite check comes first because clamp would let a NaN through.
      float v = std::isfinite(e.value) ? std::clamp(e.value, 0.0f, 1.0f) : 0.0f;
      bool press = v >= kAnalogHeld;
      // Only crossing the threshold can wait: 0.7 then 0.9 in one frame both apply, but 0.7 then
      // 0.2 leaves the 0.2 for the next frame.
      if (press != held_[i] && (press ? up_[i] : down_[i])) return false;
      value_[i] = v;
      if (press != held_[i]) setKey(k, press);
      return true;
    }
    case Kind::MouseDown:
    case Kind::MouseUp: {
      mousePresent_ = true;
      lastDevice_ = InputDevice::Keyboard;
      if (e.id < 0 || e.id > 2) return true;
      size_t b = static_cast<size_t>(e.id);
      bool press = e.kind == Kind::MouseDown;
      if (press ? mouseUp_[b] : mouseDown_[b]) return false;
      mouse_ = e.position;
      if (mouseHeld_[b] == press) return true;
      mouseHeld_[b] = press;
      (press ? mouseDown_ : mouseUp_)[b] = true;
      // Repeats have returned above, so the mouse never adds a second finger with the same id.
      if (b == 0) (press ? fingerDown(kMouseTouchId, mouse_) : fingerUp(kMouseTouchId, mouse_));
      return true;
    }
    case Kind::MouseMove:
      mousePresent_ = true;
      mouse_ = e.position;
      if (mouseHeld_[0]) fingerMove(kMouseTouchId, mouse_);
      return true;
    case Kind::MouseWheel:
      wheel_ += e.value;
      return true;
    case Kind::TouchDown: {
      lastDevice_ = InputDevice::Touch;
      Finger* f = finger(e.id);
      // The id still belongs to a finger lifted this frame; beginFrame removes that one before the
      // landing is retried.
      if (f && f->ended) return false;
      if (f)
        fingerMove(e.id, e.position);
      else
        fingerDown(e.id, e.position);
      return true;
    }
    case Kind::TouchMove: {
      Finger* f = finger(e.id);
      if (f && f->ended) return false;
      if (f) fingerMove(e.id, e.position);
      return true;
    }
    case Kind::TouchUp: {
      Finger* f = finger(e.id);
      // A quick tap therefore shows as Began in one frame and Ended in a later one.
      if (f && f->began) return false;
      if (f) fingerUp(e.id, e.position);
      return true;
    }
    case Kind::GamepadAxis:
      pad_[e.name] = e.value;
      return true;
    case Kind::AxisOverride:
      overrides_[e.name] = {e.value, e.oneFrame, false};
      return true;
    case Kind::AxisOverrideClear:
      overrides_.erase(e.name);
      return true;
    case Kind::Accelerometer:
      accel_ = e.vector;
      return true;
    case Kind::ScreenResize:
      setScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
      return true;
    case Kind::TouchScreens:
      touchScreens_ = std::max(0, e.id);
      return true;
    case Kind::Gamepads:
      gamepads_ = std::max(0, e.id);
      return true;
  }
  return true;
}

// The pointer goes into fingers_, so it is invalid once fingerDown adds an entry or beginFrame
// erases one.
Input::Finger* Input::finger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void Input::fingerDown(int id, Vec2 p) {
  Finger f;
  f.id = id;
  f.position = f.previous = p;
  f.began = true;
  fingers_.push_back(f);
}

void Input::fingerMove(int id, Vec2 p) {
  if (Finger* f = finger(id)) f->position = p;
}

void Input::fingerUp(int id, Vec2 p) {
  if (Finger* f = finger(id)) {
    f->position = p;
    f->ended = true;
  }
}

// ---------------------------------------------------------------- queries

int Input::keyOf(std::string_view name) const {
  int k = keyIndex(name);
  // insert reports true only for a new entry, which limits the log to one line per name. The
  // prefix keeps keys, actions and axes with the same name apart.
  if (k < 0 && warned_.insert("key:" + std::string(name)).second) logError("unknown key name \"{}\"", name);
  return k;
}

bool Input::getKey(std::string_view name) const {
  int k = keyOf(name);
  return k >= 0 && held_[static_cast<size_t>(k)];
}

bool Input::getKeyDown(std::string_view name) const {
  int k = keyOf(name);
  return k >= 0 && down_[static_cast<size_t>(k)];
}

bool Input::getKeyUp(std::string_view name) const {
  int k = keyOf(name);
  return k >= 0 && up_[static_cast<size_t>(k)];
}

float Input::getKeyValue(std::string_view name) const {
  int k = keyOf(name);
  return k >= 0 ? value_[static_cast<size_t>(k)] : 0.0f;
}

// Uses keyIndex, not keyOf, so an unknown name comes back unchanged and without a log line. Pad
// controls skip the backend, as does a key for which it returns an empty label.
std::string Input::keyLabel(std::string_view name) const {
  int k = keyIndex(name);
  if (k < 0) return std::string(name);
  if (backend_ && !isPadKey(k)) {
    std::string local = backend_->keyLabel(keyCode(k));
    if (!local.empty()) return local;
  }
  return std::string(input::keyLabel(k));
}

bool Input::knownAction(std::string_view action) const {
  if (bindings_.action(action)) return true;
  if (warned_.insert("action:" + std::string(action)).second) logError("unknown input action \"{}\"", action);
  return false;
}

bool Input::getButton(std::string_view action) const {
  if (!knownAction(action) || actionsHeld_) return false;
  for (const std::string& c : bindings_.controls(action))
    if (int k = keyIndex(c); k >= 0 && held_[size_t(k)]) return true;
  return false;
}

// True for a second control pressed while another already holds the action.
bool Input::getButtonDown(std::string_view action) const {
  if (!knownAction(action) || actionsHeld_) return false;
  for (const std::string& c : bindings_.controls(action))
    if (int k = keyIndex(c); k >= 0 && down_[size_t(k)]) return true;
  return false;
}

// With two keys bound and both held, releasing one reads false; releasing the last, or both in one
// frame, reads true.
bool Input::getButtonUp(std::string_view action) const {
  if (!knownAction(action) || actionsHeld_) return false;
  bool up = false;
  for (const std::string& c : bindings_.controls(action)) {
    int k = keyIndex(c);
    if (k < 0) continue;
    if (held_[size_t(k)]) return false;  // still held by another of its controls
    up = up || up_[size_t(k)];
  }
  return up;
}

bool Input::anyKey() const { return std::find(held_.begin(), held_.end(), true) != held_.end(); }

bool Input::anyKeyDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

bool Input::getMouseButton(int button) const {
  return button >= 0 && button <= 2 && mouseHeld_[static_cast<size_t>(button)];
}

bool Input::getMouseButtonDown(int button) const {
  return button >= 0 && button <= 2 && mouseDown_[static_cast<size_t>(button)];
}

bool Input::getMouseButtonUp(int button) const {
  return button >= 0 && button <= 2 && mouseUp_[static_cast<size_t>(button)];
}

// The reference is into touches_, which the next beginFrame rebuilds, so copy the touch to keep it
// longer.
const Touch& Input::getTouch(int i) const {
  static const Touch none{};
  if (i < 0 || i >= touchCount()) {
    logError("touch index {} out of range (touch count {})", i, touchCount());
    return none;
  }
  return touches_[static_cast<size_t>(i)];
}

const Input::KeyAxis* Input::keyAxis(std::string_view name) const {
  for (const KeyAxis& a : keyAxes_)
    if (a.name == name) return &a;
  return nullptr;
}

bool Input::isAxisName(std::string_view axis) const {
  return keyAxis(axis) || axis == "Mouse X" || axis == "Mouse Y" || axis == "Mouse ScrollWheel";
}

std::vector<std::string> Input::axisNames() const {
  std::vector<std::string> out;
  for (const KeyAxis& a : keyAxes_) out.push_back(a.name);
  for (const char* m : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) out.emplace_back(m);
  return out;
}

bool Input::knownAxis(std::string_view axis) const {
  if (isAxisName(axis)) return true;
  if (warned_.insert("axis:" + std::string(axis)).second) logError("unknown input axis \"{}\"", axis);
  return false;
}

// An override wins even when it is 0. A pad value must beat the keyboard's magnitude: against 0.4,
// −0.7 is returned, while 0.3 gives nullopt and the caller keeps its own value.
std::optional<float> Input::padOrOverride(std::string_view axis, float keyboard) const {
  std::string key(axis);
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second.value;
  if (auto it = pad_.find(key); it != pad_.end()) {
    float pad = deadZoned(it->second, kDefaultDeadZone);
    if (std::fabs(pad) > std::fabs(keyboard)) return pad;
  }
  return std::nullopt;
}

float Input::getAxis(std::string_view axis) const {
  if (!knownAxis(axis)) return 0;
  float v;
  if (const KeyAxis* a = keyAxis(axis))
    v = strongest(deadZoned(a->value, a->ramp.deadZone), a->analog);
  else if (axis == "Mouse X")
    v = mouseDelta_.x * kMouseAxisPerPixel;
  else if (axis == "Mouse Y")
    v = mouseDelta_.y * kMouseAxisPerPixel;
  else
    v = wheel_ * kWheelAxisPerNotch;
  return padOrOverride(axis, v).value_or(v);
}

float Input::getAxisRaw(std::string_view axis) const {
  if (!knownAxis(axis)) return 0;
  const KeyAxis* a = keyAxis(axis);
  // The mouse axes have no ramp, so their raw and smoothed values are the same.
  if (!a) return getAxis(axis);
  float raw = strongest(a->raw, a->analog);
  return padOrOverride(axis, raw).value_or(raw);
}

// Replaces the settings but keeps the current value, which goes on from where it is at the next
// beginFrame.
void Input::setAxisRamp(std::string_view axis, AxisRamp ramp) {
  for (KeyAxis& a : keyAxes_)
    if (a.name == axis) a.ramp = ramp;
}

}  // namespace platform::input
