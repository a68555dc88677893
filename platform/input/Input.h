#pragma once
// What the player's devices say this frame: keys and pad controls by name (KeyNames.h;
// "escape" is also the device's back key), the actions they are bound to (Bindings.h), the
// named axes, the mouse, touches and the accelerometer. Sampled once per frame (frame step 2)
// from a backend: the scripted one by default, the window's later.
//
// Actions ("buttons"): an action is held while any of its controls is held (an analogue pad
// control from 0.5), and goes down in a frame where one of them goes down.
// Axes, from the actions' controls:
//   "Horizontal"  "Steer Left" (−1) and "Steer Right" (+1)
//   "Vertical"    "Brake" (−1) and "Accelerate" (+1)
//   "Jump"        "Handbrake" (+1)
//   "Mouse X", "Mouse Y"   mouse movement this frame, 0.1 per pixel (not ramped)
//   "Mouse ScrollWheel"    wheel this frame, 0.1 per notch (not ramped)
// Key axes ramp in real time: toward the pressed direction by `sensitivity` per second (from 0
// at once when the value points the other way), back to 0 by `gravity` per second; values
// within the dead zone read 0 ("Horizontal" takes the bindings' steering sensitivity). The
// analogue controls bound (a trigger, a stick direction) give their value unramped, and win when
// larger in magnitude, as does a gamepad value set for the axis. A scripted override replaces the axis
// outright (getAxis and getAxisRaw). Devices: whether a touch screen exists and how many gamepads are
// connected, for an interface that shows on-screen controls or key and pad hints (the scripted backend has
// neither until a test or scenario says so or touches). Pixels: origin bottom left, y up. The held left mouse
// button is also a touch (kMouseTouchId), so code that follows touches follows the mouse too. Pointer filters
// (overlays over the game) see each mouse and touch event first and may take it.

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputBackend.h"
#include "platform/input/PointerFilter.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"

namespace platform::input {

/// How a key axis ramps.
struct AxisRamp {
  /// Units per second toward a pressed direction.
  float sensitivity = 3;
  /// Units per second back toward 0 with no key held.
  float gravity = 3;
  /// Values with a magnitude below this read 0.
  float deadZone = 0.001f;
  /// Jump to 0 first when the pressed direction is opposite to the value.
  bool snap = true;
};

/// What the player last used.
enum class InputDevice { Keyboard, Gamepad, Touch };

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// Samples the backend for this frame (frame step 2); `unscaledDt` in real seconds.
  void beginFrame(float unscaledDt);
  /// Takes events from `backend` (not owned); null returns to the scripted backend.
  void setBackend(InputBackend* backend);
  /// The built-in scripted backend (the one used until setBackend).
  ScriptedInput& scripted() { return scripted_; }
  /// Shows every later mouse and touch event to `filter` first (newest filter first); an event
  /// it takes is dropped. Held weakly: a filter that has gone is forgotten.
  void addPointerFilter(std::weak_ptr<PointerFilter> filter);

  // ----- keys -----
  /// Key held this frame. An unknown name logs an error once and reads false.
  bool getKey(std::string_view name) const;
  /// Key went down in this frame.
  bool getKeyDown(std::string_view name) const;
  /// Key went up in this frame.
  bool getKeyUp(std::string_view name) const;
  /// Any key held / gone down this frame.
  bool anyKey() const;
  bool anyKeyDown() const;
  /// Value of a control, 0 … 1 (keys and pad buttons: 0 or 1).
  float getKeyValue(std::string_view name) const;
  /// The controls (keys and pad controls) that went down this frame, in the order they did.
  const std::vector<std::string>& keysDownThisFrame() const { return downOrder_; }
  /// How a control is labelled for the player: on the keyboard's own layout when the backend
  /// knows it (the key at the place of "w" shows as "Z" on AZERTY), else KeyNames' label.
  std::string keyLabel(std::string_view name) const;

  // ----- actions -----
  /// The player's bindings (the options screen changes them; they apply at once).
  Bindings& bindings() { return bindings_; }
  const Bindings& bindings() const { return bindings_; }
  /// Action held / gone down / gone up this frame. Unknown names log once and read false.
  bool getButton(std::string_view action) const;
  bool getButtonDown(std::string_view action) const;
  bool getButtonUp(std::string_view action) const;
  /// While held, every action reads as not pressed, and the axes read 0 from the bindings: a
  /// rebind is waiting for the next key or button, which must do nothing else. Keys and pad
  /// controls themselves still read.
  void holdActions(bool held) { actionsHeld_ = held; }
  bool actionsHeld() const { return actionsHeld_; }
  /// The device of the last key, button, pointer or touch the player used (keyboard at first).
  InputDevice lastDevice() const { return lastDevice_; }

  // ----- axes -----
  /// Smoothed axis value, −1 … 1 (mouse axes: unbounded). Unknown names log once, read 0.
  float getAxis(std::string_view axis) const;
  /// Unsmoothed value: −1, 0 or 1 from keys (or the gamepad's raw value, or the override).
  float getAxisRaw(std::string_view axis) const;
  /// Ramp settings of a key axis ("Horizontal", "Vertical", "Jump"); ignored for others.
  void setAxisRamp(std::string_view axis, AxisRamp ramp);

  // ----- mouse -----
  /// Mouse button held (0 left, 1 right, 2 middle).
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  /// Mouse pointer in screen pixels.
  Vec2 mousePosition() const { return mouse_; }
  /// True once the backend has reported any mouse event (a mouse exists).
  bool mousePresent() const { return mousePresent_; }

  // ----- touches -----
  /// Touches this frame: fingers, then the held left mouse button; ended ones for one frame.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch `i` (0 … touchCount() − 1); out of range logs an error and reads an empty touch.
  const Touch& getTouch(int i) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // ----- device -----
  /// Whether the player has a touch screen: the backend reports one, or a finger has touched
  /// (the mouse's touch does not count). Once true it stays true: a screen that has been
  /// touched is one the player uses.
  bool touchScreen() const { return touchScreens_ > 0 || fingerSeen_; }
  /// Gamepads connected now, as the backend reports them.
  int gamepadCount() const { return gamepads_; }
  bool gamepadConnected() const { return gamepads_ > 0; }
  /// Device acceleration in g; (0, 0, 0) until a sensor reports.
  Vec3 acceleration() const { return accel_; }
  /// Screen (window) size in pixels; 1280 × 720 until the backend says otherwise.
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  Vec2 screenSize() const { return {static_cast<float>(screenW_), static_cast<float>(screenH_)}; }
  void setScreenSize(int width, int height);

  /// True when `axis` is one of the named axes (no log line, unlike the reads).
  bool isAxisName(std::string_view axis) const;
  /// Every named axis, in a fixed order.
  std::vector<std::string> axisNames() const;

 private:
  struct KeyAxis {
    std::string name;
    std::string negative, positive;  ///< actions
    AxisRamp ramp;
    float value = 0;
    float raw = 0;
    /// The bound analogue controls' value, positive minus negative.
    float analog = 0;
  };
  struct Override {
    float value = 0;
    bool oneFrame = false;
    bool seen = false;
  };
  struct Finger {
    int id = 0;
    Vec2 position{}, previous{};
    bool began = false, ended = false;
  };

  bool process(const InputEvent& e);
  bool filtered(const InputEvent& e);
  Finger* finger(int id);
  void fingerDown(int id, Vec2 p);
  void fingerMove(int id, Vec2 p);
  void fingerUp(int id, Vec2 p);
  int keyOf(std::string_view name) const;
  bool knownAction(std::string_view action) const;
  void setKey(int k, bool press);
  /// Digital (held keys and buttons) and analogue (largest value) state of an action.
  void actionState(std::string_view action, bool& digital, float& analog) const;
  const KeyAxis* keyAxis(std::string_view name) const;
  std::optional<float> padOrOverride(std::string_view axis, float keyboard) const;
  bool knownAxis(std::string_view axis) const;

  ScriptedInput scripted_;
  InputBackend* backend_ = nullptr;
  std::vector<InputEvent> events_, deferred_;
  std::vector<std::weak_ptr<PointerFilter>> filters_;

  Bindings bindings_;
  std::vector<bool> held_, down_, up_;
  std::vector<float> value_;
  std::vector<std::string> downOrder_;
  InputDevice lastDevice_ = InputDevice::Keyboard;
  bool actionsHeld_ = false;
  std::vector<KeyAxis> keyAxes_;
  std::unordered_map<std::string, float> pad_;
  std::unordered_map<std::string, Override> overrides_;

  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mouse_{}, mouseDelta_{};
  float wheel_ = 0;
  bool mousePresent_ = false;

  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Vec3 accel_{};
  int screenW_ = 1280, screenH_ = 720;
  int touchScreens_ = 0, gamepads_ = 0;
  bool fingerSeen_ = false;

  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform::input
