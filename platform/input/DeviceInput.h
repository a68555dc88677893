#pragma once
// The input backend of the window, free of any device library: the window's event loop tells it
// what the keyboard, mouse, fingers, gamepads and motion sensor did, and it turns that into the
// Input's events. What it decides itself:
//   - gamepads: their buttons are the controls "pad a" … (KeyNames.h), held while any pad holds
//     them; the triggers and the left stick's four directions are analogue controls, the
//     largest value of any pad; the bindings decide what each does. Sticks have a dead zone of
//     kStickDeadZone, rescaled so that values still run 0 … 1 beyond it;
//   - the right stick moves a pad pointer over the screen (kPointerSpeed pixels per second at
//     full tilt); while it shows (kPointerShowSeconds after its last move) the south button
//     presses at the pointer like the left mouse button instead of being "pad a";
//   - losing the window's focus lets go of every held key and button and presses the back key
//     once, so a level opens its pause menu exactly as the back key would (the window does not
//     press it while the game is already paused).
//   - devices: the window says how many touch screens the system has and which gamepads are
//     connected; the Input hears of each change once.
// Pixels: origin bottom left, y up.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputBackend.h"

namespace platform::input {

class DeviceInput : public InputBackend {
 public:
  /// Stick values below this magnitude read 0 (0 … 1).
  static constexpr float kStickDeadZone = 0.2f;
  /// Pad pointer speed at full tilt, pixels per second.
  static constexpr float kPointerSpeed = 900;
  /// Seconds the pad pointer stays after its last move.
  static constexpr double kPointerShowSeconds = 4;

  /// The analogue controls of a pad. Sticks −1 … 1 (y up positive), triggers 0 … 1.
  enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
  /// The buttons the game uses.
  enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
  };
  /// The control name of a button ("pad a" for South).
  static const char* controlName(PadButton button);

  void poll(std::vector<InputEvent>& out) override;

  /// A key (KeyNames.h) went down or up; repeats are ignored.
  void key(const std::string& name, bool down);
  /// Mouse button 0 left, 1 right, 2 middle, at `pixels`.
  void mouseButton(int button, bool down, Vec2 pixels);
  void mouseMove(Vec2 pixels);
  /// Wheel notches, positive away from the user.
  void wheel(float notches);
  /// Finger `id` went down, moved or lifted at `pixels`.
  void touchDown(int id, Vec2 pixels);
  void touchMove(int id, Vec2 pixels);
  void touchUp(int id, Vec2 pixels);
  /// The screen's new size in pixels.
  void resize(int width, int height);
  /// Pad `pad` moved a control.
  void padAxis(int pad, PadAxis axis, float value);
  void padButton(int pad, PadButton button, bool down);
  /// Pad `pad` was plugged in (or found at start).
  void padConnected(int pad);
  /// Pad `pad` was unplugged: its controls read as released.
  void padRemoved(int pad);
  /// The system has `count` touch screens now (told again whenever the window asks).
  void touchScreens(int count);
  /// The motion sensor's reading in g (flat, face up: (0, 0, −1)).
  void accelerometer(Vec3 g);
  /// The window lost the focus: held controls are let go, and the back key pressed once when
  /// `pressBack` (the window leaves it out while the game is already paused, where the back key
  /// would resume it).
  void focusLost(bool pressBack = true);
  /// Advances the pad pointer by `dt` real seconds (call once per frame, before the world's).
  void tick(float dt, double now);
  /// Where the pad pointer shows, if it does.
  std::optional<Vec2> padPointer(double now) const;

 private:
  struct Pad {
    float axes[6] = {};
    std::set<PadButton> held;
  };
  void push(InputEvent e) { queue_.push_back(std::move(e)); }
  void updateAnalog();
  void sendGamepads();
  bool anyPadHolds(PadButton b) const;

  std::vector<InputEvent> queue_;
  std::set<std::string> keysHeld_;
  std::set<int> mouseHeld_;
  std::map<int, Pad> pads_;
  std::set<int> connected_;
  int touchScreens_ = 0;
  std::map<std::string, float> sentValues_;
  Vec2 screen_{1280, 720};
  Vec2 pointer_{640, 360};
  double pointerMovedAt_ = -1e9;
  bool pointerPressing_ = false;
  double now_ = 0;
};

}  // namespace platform::input
