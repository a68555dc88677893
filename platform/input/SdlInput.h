#pragma once
// The window's devices through SDL2: keyboard, mouse, fingers of touch screens, gamepads
// (opened when SDL reports them, at start and when plugged in later; their motion sensor, where
// they have one, is the accelerometer) and the window's focus and size. Touch screens are
// counted every frame (SDL may find one after the start); a touchpad's fingers are not touches
// of the screen (SDL moves the mouse for them). The window's event loop hands every SDL event
// to handle(); what it means goes to a DeviceInput, which the Input polls.
// Keys: letters, digits, F1 … F12, arrows, space, return, escape (and the Android back key),
// backspace, tab, delete, shifts, ctrls, alts; by the letter on the key.

#include <functional>
#include <map>
#include <string>

#include "platform/input/DeviceInput.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace platform::input {

class SdlInput : public InputBackend {
 public:
  /// Reads events of `window` (SDL's video and game-controller parts must be started).
  explicit SdlInput(SDL_Window* window);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Takes one SDL event (others than input are ignored).
  void handle(const SDL_Event& event);
  /// Once per frame before the world's: moves the pad pointer; `now` in real seconds.
  void tick(float dt, double now);
  void poll(std::vector<InputEvent>& out) override { device_.poll(out); }
  DeviceInput& device() { return device_; }
  /// Asked when the window loses the focus: whether to press the back key (default: always).
  void setBackOnFocusLoss(std::function<bool()> ask) { backOnFocusLoss_ = std::move(ask); }
  /// Gamepads open now.
  int gamepadCount() const { return static_cast<int>(pads_.size()); }
  /// Key name (KeyNames.h) of an SDL key code, or empty for keys the game does not know.
  static std::string keyName(int sdlKeycode);

 private:
  Vec2 toPixels(float windowX, float windowY) const;
  static int touchScreenCount();
  void openPad(int deviceIndex);
  void closePad(int instanceId);

  SDL_Window* window_;
  DeviceInput device_;
  std::map<int, _SDL_GameController*> pads_;
  std::map<long long, int> fingers_;
  int nextFinger_ = 1;
  std::function<bool()> backOnFocusLoss_;
};

}  // namespace platform::input
