#pragma once
// The input backend that tests and scenarios drive: each call queues an event that the next
// frame's input sampling sees. A press and a release queued for the same frame are spread
// over two frames by the Input, so a tap is always seen held for one frame.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/InputBackend.h"

namespace platform::input {

class ScriptedInput : public InputBackend {
 public:
  void poll(std::vector<InputEvent>& out) override;

  /// Holds key `name` (KeyNames.h) down from the next frame.
  void pressKey(const std::string& name);
  void releaseKey(const std::string& name);
  /// Replaces axis `axis` with `value` (−1 … 1): for the next frame only, or until clearAxis.
  void setAxis(const std::string& axis, float value, bool oneFrame = false);
  void clearAxis(const std::string& axis);
  /// A gamepad stick or trigger value for axis `axis`, held until changed.
  void setGamepadAxis(const std::string& axis, float value);
  /// Finger `id` goes down, moves or lifts at `pixels` (origin bottom left).
  void touchDown(int id, Vec2 pixels);
  void touchMove(int id, Vec2 pixels);
  void touchUp(int id, Vec2 pixels);
  /// Lifts finger `id` where it last was.
  void touchUp(int id);
  /// Mouse button (0 left, 1 right, 2 middle) at the current mouse position.
  void mouseDown(int button = 0);
  void mouseUp(int button = 0);
  void mouseMove(Vec2 pixels);
  /// Wheel notches, positive away from the user.
  void scroll(float notches);
  /// Device acceleration in g (flat, face up: (0, 0, −1)).
  void setAccelerometer(Vec3 g);
  /// The window's size in pixels.
  void resize(int width, int height);
  /// How many touch screens the device has (none until said; a touch also shows one).
  void setTouchScreens(int count);
  /// How many gamepads are connected (none until said).
  void setGamepads(int count);

 private:
  void push(InputEvent e) { queue_.push_back(std::move(e)); }
  std::vector<InputEvent> queue_;
  std::unordered_map<int, Vec2> fingers_;
  Vec2 mouse_{};
};

}  // namespace platform::input
