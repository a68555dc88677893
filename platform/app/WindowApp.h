#pragma once
// The game in its window: the world with the stored settings, the scene files and (when asked)
// the trace, drawn by the renderer on an SDL window, heard through OpenAL (silent, with one
// warning, without a sound device), fed by the window's devices, advanced by the measured frame
// time and held to the frame cap. The display options (device::Services) change the window while
// it runs (WindowDisplayOptions). F11 switches fullscreen; F3 shows the frame times (the
// renderer's). The simulated ad networks' ads show over the game (ads::WindowPresenter). A
// window that cannot open, or OpenGL that cannot start, ends the run with one clear message on
// standard error naming what is missing and where the log is.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/WindowSettings.h"
#include "platform/headless/HeadlessOptions.h"

namespace platform::app {

struct WindowAppOptions {
  /// Folders, first scene, trace file, seed and run length (frames or seconds; none: until the
  /// window closes). The scenario and frame time are for headless runs and are not used here.
  headless::HeadlessOptions run;
  /// The window settings as the settings file holds them, and what the command line overrides.
  WindowSettings fileSettings;
  WindowOverrides overrides;
  /// What was wrong in the settings file (logged when the run starts).
  std::vector<std::string> settingsProblems;
  /// The window settings file (empty: none is read or written). Changes made through the display
  /// options (the options screen) are written to it at once, the player's own changes to the
  /// window (its size, F11) on exit; the command line's are not.
  std::filesystem::path settingsFile;
  /// The log file (empty: the usual place).
  std::filesystem::path logFile;
  /// When the program started, for the time to the first frame.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  /// Play sound on the sound device (off: the silent recorder).
  bool sound = true;
};

class WindowApp {
 public:
  /// Exit code of a run that ended as expected (window closed, run length reached).
  static constexpr int kOk = 0;
  /// Exit code when the run could not be set up (scene, settings store, trace file).
  static constexpr int kRefused = 2;
  /// Exit code when the window or OpenGL could not start.
  static constexpr int kNoWindow = 3;

  explicit WindowApp(WindowAppOptions options) : options_(std::move(options)) {}
  /// Opens the window and plays until it closes; returns the exit code.
  int run();

 private:
  WindowAppOptions options_;
};

}  // namespace platform::app
