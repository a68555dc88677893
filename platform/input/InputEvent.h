#pragma once
// One thing that happened on an input device since the last frame, as a backend reports it.

#include <string>

#include "platform/core/Math.h"

namespace platform::input {

struct InputEvent {
  enum class Kind {
    KeyDown,            ///< `name`: key or pad control name (KeyNames.h)
    KeyUp,              ///< `name`
    KeyValue,           ///< `name`: an analogue pad control; `value`: 0 … 1 (held from 0.5)
    MouseDown,          ///< `id`: button (0 left, 1 right, 2 middle); `position`
    MouseUp,            ///< `id`; `position`
    MouseMove,          ///< `position`
    MouseWheel,         ///< `value`: wheel notches, positive away from the user
    TouchDown,          ///< `id`: finger id; `position`
    TouchMove,          ///< `id`; `position`
    TouchUp,            ///< `id`; `position`
    GamepadAxis,        ///< `name`: axis name; `value`: −1 … 1, held until the next one
    AxisOverride,       ///< `name`; `value`; `oneFrame`: for the next frame only
    AxisOverrideClear,  ///< `name`
    Accelerometer,      ///< `vector`: acceleration in g
    ScreenResize,       ///< `position`: the new (width, height) in pixels
    TouchScreens,       ///< `id`: touch screens the system has now
    Gamepads,           ///< `id`: gamepads connected now
  };
  Kind kind = Kind::KeyDown;
  std::string name;
  int id = 0;
  /// Screen pixels, origin bottom left, y up.
  Vec2 position{};
  float value = 0;
  Vec3 vector{};
  bool oneFrame = false;
};

}  // namespace platform::input
