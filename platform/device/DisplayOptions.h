#pragma once
// The display options the player changes while the game runs (fullscreen, window size, vsync,
// frame cap, interface scale): what the run uses now, a change that takes effect at once and is
// written to the window settings file, the window sizes worth offering, and whether a real window
// exists. The window installs its live form; runs without a window keep the settings in memory
// (MemoryDisplayOptions).
//
//   auto& display = platform::device::Services::of(world()).displayOptions();
//   platform::app::WindowSettings s = display.current();
//   s.uiScale = 1.25f;
//   if (auto done = display.apply(s); !done) toasts.post(done.why);

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/WindowSettings.h"
#include "platform/device/Display.h"

namespace platform::device {

/// A window size, in screen pixels.
struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

/// What came of DisplayOptions::apply.
struct DisplayChange {
  /// Written to the window settings file.
  bool stored = false;
  /// Why it was not stored.
  std::string why;
  /// What did not take effect, one line each ("vsync: the driver refuses to change it").
  std::vector<std::string> notApplied;
  explicit operator bool() const { return stored; }
};

class DisplayOptions {
 public:
  virtual ~DisplayOptions() = default;
  /// What the run uses now: the settings file, the command line over it, and every change since
  /// (applied, or the player's own: F11, the window resized).
  virtual app::WindowSettings current() const = 0;
  /// Makes `wanted` take effect at once and writes it to the window settings file. A value out of
  /// its range keeps the current one (and is named in notApplied); the rest still applies.
  virtual DisplayChange apply(const app::WindowSettings& wanted) = 0;
  /// The window sizes to offer: the common ones that fit the desktop, and the current one,
  /// narrowest first (then lowest).
  virtual std::vector<WindowSize> windowSizes() const = 0;
  /// A real window shows the game (false in a run without a window).
  virtual bool hasWindow() const = 0;
  /// The window settings file (empty: changes are not kept).
  virtual const std::filesystem::path& file() const = 0;

  // ----- for the forms -----
  /// `wanted` with every value out of range replaced by `now`'s, each named in `refused`.
  static app::WindowSettings checked(const app::WindowSettings& wanted, const app::WindowSettings& now,
                                     std::vector<std::string>& refused);
  /// One "display: ..." line for each value that differs between `before` and `after`.
  static std::vector<std::string> describeChanges(const app::WindowSettings& before,
                                                  const app::WindowSettings& after);
  /// The common window sizes no larger than `desktop`, with `current`, narrowest first.
  static std::vector<WindowSize> sizesFitting(WindowSize desktop, WindowSize current);
  /// Writes `s` to `file`, filling `change.stored` and `change.why`.
  static void store(const app::WindowSettings& s, const std::filesystem::path& file, DisplayChange& change);
};

/// The form of a run without a window: the settings are kept in memory and written to the file
/// when one is set; nothing else is applied, and each change is logged ("display: ...") so that
/// the run shows what a window would have done. The desktop is the device's display.
class MemoryDisplayOptions : public DisplayOptions {
 public:
  MemoryDisplayOptions(const Display& desktop, app::WindowSettings start, std::filesystem::path file = {})
      : desktop_(desktop), current_(start), file_(std::move(file)) {}

  app::WindowSettings current() const override { return current_; }
  DisplayChange apply(const app::WindowSettings& wanted) override;
  std::vector<WindowSize> windowSizes() const override;
  bool hasWindow() const override { return false; }
  const std::filesystem::path& file() const override { return file_; }

 private:
  const Display& desktop_;
  app::WindowSettings current_;
  std::filesystem::path file_;
};

}  // namespace platform::device
