#pragma once
// The window's devices through SDL2: keyboard, mouse, fingers of touch screens, gamepads
// (opened when SDL reports them, at start and when plugged in later; their motion sensor, where
// they have one, is the accelerometer) and the window's focus and size. Touch screens are
// counted every frame (SDL may find one after the start); a touchpad's fingers are not touches
// of the screen (SDL moves the mouse for them). The window's event loop hands every SDL event
// to handle(); what it means goes to a DeviceInput, which the Input polls.
// Keys: by their place on the keyboard (the scancode), named as KeyNames.h names them, so that
// bindings stay in the same places on any layout; keypad Enter is "return" and the Android back
// key "escape". Their labels for the player are the layout's own (keyLabel).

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
  /// Key name (KeyNames.h) of an SDL scancode, or empty for keys the game does not know.
  static std::string keyName(int scancode);
  /// What the keyboard's layout prints on the key at `scancode` ("Z" for the scancode of "w" on
  /// AZERTY), or empty where the game's own label reads better (named keys).
  static std::string layoutLabel(int scancode);
  std::string keyLabel(int code) const override { return layoutLabel(code); }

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
