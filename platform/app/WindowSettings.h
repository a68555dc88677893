#pragma once
// The program's own settings for its window (not the game's stored settings), kept as JSON in
// $XDG_CONFIG_HOME/limo/window.json (else ~/.config/limo/window.json; the command line may name
// another file, and a run with its own data folder keeps it there):
//   {"fullscreen": false, "width": 1280, "height": 720, "vsync": true, "frameCap": "display",
//    "uiScale": 1.0}
// Fullscreen is borderless, on the desktop's mode. The frame cap is "30", "60", "display" (the
// display's refresh rate) or "off". Command-line options override what the file says.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::app {

/// Most frames per second the window draws.
enum class FrameCap { Off, Fps30, Fps60, Display };

struct WindowSettings {
  bool fullscreen = false;
  /// Window size in screen pixels when not fullscreen (320 … 16384 each way).
  int width = 1280;
  int height = 720;
  /// Wait for the display's refresh before showing each frame.
  bool vsync = true;
  FrameCap frameCap = FrameCap::Display;
  /// Interface scale, 0.5 … 3.
  float uiScale = 1;

  /// The settings file's usual place; empty when neither XDG_CONFIG_HOME nor HOME is set.
  static std::filesystem::path defaultFile();
  /// Reads `file`. A missing file gives the defaults; a wrong value keeps its default and adds
  /// a line to `problems` (file, key, what was wrong).
  static WindowSettings load(const std::filesystem::path& file, std::vector<std::string>& problems);
  /// Writes the settings to `file` (making its folder); false, with `why`, when it cannot.
  bool save(const std::filesystem::path& file, std::string& why) const;

  /// "30", "60", "display", "off" and back.
  static std::optional<FrameCap> parseFrameCap(std::string_view text);
  static std::string frameCapName(FrameCap cap);
  /// "1280x720" into width and height (each 320 … 16384); false when it is not that.
  static bool parseSize(std::string_view text, int& width, int& height);
  bool operator==(const WindowSettings&) const = default;
};

/// What the command line says about the window, each overriding the file where given.
struct WindowOverrides {
  std::optional<bool> fullscreen;
  std::optional<int> width, height;
  std::optional<bool> vsync;
  std::optional<FrameCap> frameCap;
  std::optional<float> uiScale;

  /// Applies every option given.
  void applyTo(WindowSettings& s) const;
  /// True when none is given.
  bool empty() const { return !fullscreen && !width && !vsync && !frameCap && !uiScale; }
};

}  // namespace platform::app
