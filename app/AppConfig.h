#pragma once
// What the command line asked for: the run itself, and the choices the executable makes
// before it starts (window or headless, a level to open).

#include <filesystem>
#include <optional>

#include "platform/app/WindowSettings.h"
#include "platform/headless/HeadlessOptions.h"

namespace app {

/// The executable's configuration, filled by CommandLine.
struct AppConfig {
  /// The run: folders, scene, scenario, trace, seed, length and frame time.
  platform::headless::HeadlessOptions run;
  /// --headless was given (without it the window opens).
  bool headless = false;
  /// --render: a headless run draws its frames off-screen, so that screen captures work.
  bool render = false;
  /// --render-on-capture: like --render, but a frame is drawn only when a capture asks for it.
  bool renderOnCapture = false;
  /// --gallery-shots DIR: shoot the screenshot gallery into DIR instead of playing.
  std::filesystem::path galleryShots;
  /// --no-sound: the window plays no sound.
  bool sound = true;
  /// The window options given on the command line (they override the settings file).
  platform::app::WindowOverrides window;
  /// --window-settings FILE, else the usual place (WindowSettings::defaultFile()).
  std::filesystem::path windowSettingsFile;
  /// --level N: open the "Level" scene with this level number (from 1).
  std::optional<int> level;
  /// --autoplay: with --level, the autopilot drives the level.
  bool autoplay = false;
  /// --record-frames: the scenes' frame capture tool records the run as numbered pictures.
  bool recordFrames = false;
};

}  // namespace app
