/*
 * Translates SDL events into calls on a DeviceInput, which collects them until they are polled.
 * Keys are reduced to names by scancode, positions to drawable pixels counted from the bottom
 * left, and axis values to floats. Two maps carry state between events: open controllers by
 * instance id, and fingers on the screen by a key made from their device and finger ids.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

namespace platform::input {

using PadAxis = DeviceInput::PadAxis;
using PadButton = DeviceInput::PadButton;

namespace {

constexpr float kStandardGravity = 9.80665f;

// A Sint16 reaches −32768, which divided by 32767 falls just below −1, so the low end is clamped;
// 32767 gives exactly 1.
float stick(Sint16 v) { return std::max(-1.0f, float(v) / 32767.0f); }

}  // namespace

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
  // Fingers arrive as finger events only, and the mouse as mouse events only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  int w = 0, h = 0;
  // The drawable size is in pixels, whereas the window size may be in larger units on high-density
  // displays.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  device_.resize(w, h);
  device_.touchScreens(touchScreenCount());
}

int SdlInput::touchScreenCount() {
  int screens = 0;
  for (int i = 0, n = SDL_GetNumTouchDevices(); i < n; ++i)
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) ++screens;
  return screens;
}

void SdlInput::tick(float dt, double now) {
  // Counted before the device ticks, so that the tick already works with this frame's number.
  device_.touchScreens(touchScreenCount());
  device_.tick(dt, now);
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

std::string SdlInput::keyName(int scancode) {
  // Keys are known by their place on the keyboard, which SDL's scancodes (HID usages) name.
  switch (scancode) {
    // The key table has no entry for keypad Enter or the back key, so both are mapped before the
    // lookup.
    case SDL_SCANCODE_KP_ENTER:
      return "return";
    case SDL_SCANCODE_AC_BACK:
      return "escape";
    default:
      break;
  }
  int k = keyIndexOfCode(scancode);
  // The test for −1 must come first, since isPadKey throws on a negative index. The pad test keeps
  // a number from the pad code range from passing as a key.
  if (k < 0 || isPadKey(k)) return {};
  // The namespace is spelled out because a plain keyName would find this class's own function.
  return std::string(input::keyName(k));
}

std::string SdlInput::layoutLabel(int scancode) {
  // Key codes up to the space bar (Enter, Tab, Esc) and from 0x80 up (arrows, function keys,
  // letters outside ASCII) give an empty label.
  SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  // Letters, digits and punctuation show what the layout prints on the key; keys whose name
  // SDL gives in English words keep the game's own label.
  if (key == SDLK_UNKNOWN || key >= 0x80 || key <= SDLK_SPACE) return {};
  // Copied at once, because SDL keeps the text valid only until its next call.
  const char* name = SDL_GetKeyName(key);
  return name ? std::string(name) : std::string();
}

// Scales window units to pixels, then flips y. With an 800×600 window and a 1600×1200 drawable,
// (100, 50) becomes (200, 1100). The lower bound of 1 prevents division by zero.
Vec2 SdlInput::toPixels(float x, float y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  float sx = float(dw) / float(std::max(1, ww)), sy = float(dh) / float(std::max(1, wh));
  // SDL counts down from the top; the game counts up from the bottom.
  return {x * sx, float(dh) - y * sy};
}

// Takes a device index, which SDL may reassign as devices come and go; the pad is therefore stored
// under its instance id, the number later events carry.
void SdlInput::openPad(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) {
    logWarning("gamepad {} cannot be opened: {}", index, SDL_GetError());
    return;
  }
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same controller, so a repeated open is balanced with a close and the
  // first entry keeps its handle.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  device_.padConnected(id);
  // A sensor sends no updates until it is enabled; enabling returns 0 on success.
  bool motion = SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
                SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
  const char* name = SDL_GameControllerName(pad);
  logInfo("gamepad connected: {}{}", name ? name : "unnamed", motion ? " (with motion sensor)" : "");
}

void SdlInput::closePad(int id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  device_.padRemoved(id);
  logInfo("gamepad disconnected");
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL repeat the press; dropping repeats leaves one press and one release.
      if (e.key.repeat) return;
      std::string name = keyName(e.key.keysym.scancode);
      if (!name.empty()) device_.key(name, e.type == SDL_KEYDOWN);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes up from touches are skipped, or a finger would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = e.button.button == SDL_BUTTON_LEFT     ? 0
              : e.button.button == SDL_BUTTON_RIGHT  ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      if (b >= 0)
        device_.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toPixels(float(e.button.x), float(e.button.y)));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        device_.mouseMove(toPixels(float(e.motion.x), float(e.motion.y)));
      return;
    case SDL_MOUSEWHEEL:
      // Flipped ("natural") scrolling reports the opposite sign, so it is turned back.
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        device_.wheel(float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only fingers that landed on a screen are followed (so a lift is never lost).
      if (e.type == SDL_FINGERDOWN && SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
      int dw = 1, dh = 1;
      SDL_GL_GetDrawableSize(window_, &dw, &dh);
      // Finger coordinates run from 0 to 1 across the window, unlike mouse coordinates, so they
      // are multiplied by the drawable size: y 0.25 on a height of 1000 gives 750.
      Vec2 p{e.tfinger.x * float(dw), float(dh) - e.tfinger.y * float(dh)};
      long long key =
          (static_cast<long long>(e.tfinger.touchId) << 20) ^ static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // Every landing gets a new number counting up from 1, so a returning finger is a new touch
        // and stays apart from the mouse's −1.
        fingers_[key] = nextFinger_++;
        device_.touchDown(fingers_[key], p);
      } else if (auto it = fingers_.find(key); it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          device_.touchMove(it->second, p);
        } else {
          device_.touchUp(it->second, p);
          fingers_.erase(it);
        }
      }
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      openPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(e.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION: {
      float v = stick(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          device_.padAxis(e.caxis.which, PadAxis::LeftX, v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          // SDL's stick y grows downward; negating it makes up positive.
          device_.padAxis(e.caxis.which, PadAxis::LeftY, -v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          device_.padAxis(e.caxis.which, PadAxis::RightX, v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          device_.padAxis(e.caxis.which, PadAxis::RightY, -v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          device_.padAxis(e.caxis.which, PadAxis::LeftTrigger, v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          device_.padAxis(e.caxis.which, PadAxis::RightTrigger, v);
          break;
        default:
          break;
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      PadButton b;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          b = PadButton::South;
          break;
        case SDL_CONTROLLER_BUTTON_B:
          b = PadButton::East;
          break;
        case SDL_CONTROLLER_BUTTON_X:
          b = PadButton::West;
          break;
        case SDL_CONTROLLER_BUTTON_Y:
          b = PadButton::North;
          break;
        case SDL_CONTROLLER_BUTTON_BACK:
          b = PadButton::Back;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          b = PadButton::Start;
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          b = PadButton::LeftShoulder;
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
          b = PadButton::RightShoulder;
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
          b = PadButton::LeftStick;
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
          b = PadButton::RightStick;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          b = PadButton::DpadUp;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          b = PadButton::DpadDown;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          b = PadButton::DpadLeft;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          b = PadButton::DpadRight;
          break;
        default:
          // Leaving here for other buttons ensures that b has a value when it is used below.
          return;
      }
      device_.padButton(e.cbutton.which, b, down);
      return;
    }
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // SDL reports the pad's reaction to gravity in m/s² (x right, y up out of its face,
        // z toward the player); the game reads the pull of gravity in g in a phone's axes.
        const float* d = e.csensor.data;
        // Example: a pad lying flat, face up, reports about (0, 9.81, 0), which becomes (0, 0,
        // −1).
        device_.accelerometer(Vec3{-d[0], d[2], -d[1]} / kStandardGravity);
      }
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // With no callback set the answer is true; the callback is called only when there is one.
        device_.focusLost(!backOnFocusLoss_ || backOnFocusLoss_());
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        device_.resize(w, h);
      }
      return;
    default:
      return;
  }
}

}  // namespace platform::input
