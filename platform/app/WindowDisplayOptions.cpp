/*
 * Keeps two records beside the live window: applied_, what the run was last set to, and stored_,
 * what the settings file should hold. Settings given to apply change the window and move both
 * records. F11 and dragging change the window alone, and keepOnExit finds them later by comparing
 * it with applied_. Going fullscreen sets a time in checkAt_, and poll, called once a frame, looks
 * at the window when that time has passed.
 */
#include "platform/app/WindowDisplayOptions.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace platform::app {

WindowDisplayOptions::WindowDisplayOptions(DisplayWindow& window, Options options)
    : window_(window), o_(std::move(options)), applied_(o_.started), stored_(o_.stored) {
  if (window_.fullscreen()) scheduleCheck();
}

void WindowDisplayOptions::scheduleCheck() { checkAt_ = o_.now() + kFullscreenSettle; }

WindowSettings WindowDisplayOptions::current() const {
  WindowSettings s = applied_;
  s.fullscreen = window_.fullscreen();
  window_.windowedSize(s.width, s.height);
  return s;
}

device::DisplayChange WindowDisplayOptions::apply(const WindowSettings& wanted) {
  device::DisplayChange change;
  // Taken from the live window, so a size dragged since the last apply is the one compared with
  // and fallen back to.
  const WindowSettings before = current();
  WindowSettings next = checked(wanted, before, change.notApplied);

  // The size first: leaving fullscreen returns to it, and going fullscreen keeps it for later.
  if (next.width != before.width || next.height != before.height) {
    // A desktop size of zero skips the test. One side too large drops both: 1600x1200 on a
    // 1920x1080 desktop keeps the former width and height.
    int dw = 0, dh = 0;
    window_.desktopSize(dw, dh);
    if (dw > 0 && dh > 0 && (next.width > dw || next.height > dh)) {
      change.notApplied.push_back(
          fmt::format("window size {}x{}: larger than the desktop ({}x{})", next.width, next.height, dw, dh));
      next.width = before.width;
      next.height = before.height;
    } else {
      window_.setWindowedSize(next.width, next.height);
    }
  }
  if (next.fullscreen != window_.fullscreen()) {
    window_.setFullscreen(next.fullscreen);
    // Leaving fullscreen cancels a check still pending.
    if (next.fullscreen)
      scheduleCheck();
    else
      checkAt_ = Clock::time_point::max();
  }
  if (next.vsync != applied_.vsync && !window_.setVsync(next.vsync))
    change.notApplied.push_back(
        fmt::format("vsync {}: the driver refuses to change it", next.vsync ? "on" : "off"));
  if (next.uiScale != applied_.uiScale && o_.setUiScale) o_.setUiScale(next.uiScale);

  for (const std::string& r : change.notApplied) logWarning("display: not applied: {}", r);
  for (const std::string& line : describeChanges(before, next)) logInfo("{}", line);
  applied_ = next;
  stored_ = next;
  store(stored_, o_.file, change);
  if (!change.stored) logWarning("display: the settings are not kept: {}", change.why);
  return change;
}

std::vector<device::WindowSize> WindowDisplayOptions::windowSizes() const {
  int dw = 0, dh = 0;
  window_.desktopSize(dw, dh);
  WindowSettings now = current();
  return sizesFitting({dw, dh}, {now.width, now.height});
}

void WindowDisplayOptions::toggleFullscreen() {
  window_.setFullscreen(!window_.fullscreen());
  if (window_.fullscreen()) scheduleCheck();
}

void WindowDisplayOptions::poll() {
  if (o_.now() < checkAt_) return;
  // Cleared first, so one switch to fullscreen gets one check; the clock does not reach max().
  checkAt_ = Clock::time_point::max();
  if (window_.fullscreen() && !window_.sizeIsReal()) {
    window_.setFullscreen(false);
    logWarning("fullscreen: the display kept the window at its size (no window manager?); it stays windowed");
    if (o_.tell) o_.tell(kNoFullscreen);
  }
}

double WindowDisplayOptions::frameBudget() const {
  switch (applied_.frameCap) {
    case FrameCap::Off:
      return 0;
    case FrameCap::Fps30:
      return 1.0 / 30;
    case FrameCap::Fps60:
      return 1.0 / 60;
    // Vsync paces the frames where the driver honours it; where it does not (a virtual display),
    // the wait keeps to the display's rate, a little short so it never misses a refresh.
    case FrameCap::Display:
      // At 60 Hz the wait is 1/60 s without vsync and 0.9/60 s, 15 ms, with it. A reported rate
      // below 24, such as 0, counts as 24, which also avoids dividing by zero.
      return (applied_.vsync ? 0.9 : 1.0) / std::max(24, window_.refreshRate());
  }
  return 0;
}

void WindowDisplayOptions::keepOnExit() {
  if (o_.file.empty()) return;
  // Starts from stored_, which keeps command-line overrides out of the file: with 1280 stored,
  // 1600 started and the window untouched, 1280 stays.
  WindowSettings keep = stored_, now = current();
  if (now.fullscreen != applied_.fullscreen) keep.fullscreen = now.fullscreen;
  if (now.width != applied_.width || now.height != applied_.height)
    keep.width = std::max(320, now.width), keep.height = std::max(320, now.height);
  std::error_code ec;
  if (keep == stored_ && std::filesystem::exists(o_.file, ec)) return;
  std::string why;
  if (keep.save(o_.file, why))
    stored_ = keep;
  else
    logWarning("window settings not kept: {}", why);
}

}  // namespace platform::app
