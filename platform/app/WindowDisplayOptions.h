#pragma once
// The display options of the game's window: each change takes effect on the window at once and
// is written to the window settings file at once. The player's own changes to the window (its
// size dragged, F11) are kept in the file when the run ends, over what was last stored, so the
// two never undo each other: whichever came later wins.
//
// A window made fullscreen is looked at again a moment later: a display that left it at its old
// size (an X server without a window manager) gets it back windowed, at the size it had, with a
// toast, instead of a game laid out for a screen it does not have.

#include <chrono>
#include <functional>
#include <string>

#include "platform/app/WindowSettings.h"
#include "platform/device/DisplayOptions.h"

namespace platform::app {

/// What the display options need of the window (the SDL window; a stand-in in tests).
class DisplayWindow {
 public:
  virtual ~DisplayWindow() = default;
  virtual bool fullscreen() const = 0;
  virtual void setFullscreen(bool on) = 0;
  /// Whether the window really has the size it reports (see SdlWindow).
  virtual bool sizeIsReal() const = 0;
  /// The size of the window when not fullscreen (while fullscreen: the size it comes back to).
  virtual void windowedSize(int& w, int& h) const = 0;
  virtual void setWindowedSize(int w, int h) = 0;
  /// False when the driver refuses.
  virtual bool setVsync(bool on) = 0;
  /// Hz.
  virtual int refreshRate() const = 0;
  /// The part of the desktop a window may take, in screen pixels.
  virtual void desktopSize(int& w, int& h) const = 0;
};

class WindowDisplayOptions : public device::DisplayOptions {
 public:
  using Clock = std::chrono::steady_clock;
  /// How long a window manager may take to make a window fullscreen.
  static constexpr auto kFullscreenSettle = std::chrono::milliseconds(750);
  static constexpr const char* kNoFullscreen = "Fullscreen is not available on this display";

  struct Options {
    /// What the settings file holds and the run started with (the file under the command line).
    WindowSettings stored, started;
    /// The settings file (empty: changes are not kept).
    std::filesystem::path file;
    /// Tells the player something (a toast).
    std::function<void(std::string)> tell;
    /// Sets the interface scale (the UI canvas's user scale).
    std::function<void(float)> setUiScale;
    /// The time (a stand-in clock in tests).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
  };
  /// The window has opened with `options.started`; a fullscreen one is checked shortly.
  WindowDisplayOptions(DisplayWindow& window, Options options);

  WindowSettings current() const override;
  device::DisplayChange apply(const WindowSettings& wanted) override;
  std::vector<device::WindowSize> windowSizes() const override;
  bool hasWindow() const override { return true; }
  const std::filesystem::path& file() const override { return o_.file; }

  /// F11: fullscreen on or off (kept in the file on exit).
  void toggleFullscreen();
  /// Once a frame: checks a window made fullscreen once it has had time to settle.
  void poll();
  /// Least seconds a frame takes under the frame cap (0: no wait).
  double frameBudget() const;
  /// At the end of the run: the player's own changes to the window since the last apply go to
  /// the file (written as well when it does not exist yet).
  void keepOnExit();

 private:
  void scheduleCheck();

  DisplayWindow& window_;
  Options o_;
  /// What the run was last set to (started with, or applied), and what the file holds.
  WindowSettings applied_, stored_;
  Clock::time_point checkAt_ = Clock::time_point::max();
};

}  // namespace platform::app
