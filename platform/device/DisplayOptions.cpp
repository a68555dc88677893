/*
 * Checks, compares and stores window settings, and implements the display options of a run without
 * a window. A change goes through in a fixed order: unusable values give way to the current ones,
 * the differences are logged, the result becomes current, and then it is written out. The file
 * therefore gets the checked values, not the ones asked for, and a failed write leaves the change
 * in force for the run.
 */
#include "platform/device/DisplayOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform::device {

namespace {

using app::FrameCap;
using app::WindowSettings;

constexpr int kMinSize = 320, kMaxSize = 16384;

// The sizes players' monitors and laptops commonly have, and their usual windows.
constexpr WindowSize kCommonSizes[] = {
    {800, 600},   {1024, 576},  {1024, 768},  {1152, 648},  {1280, 720},  {1280, 800},
    {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1680, 1050}, {1920, 1080},
    {1920, 1200}, {2560, 1080}, {2560, 1440}, {3440, 1440}, {3840, 2160},
};

// Both limits are allowed: 320 and 16384 pass, 319 and 16385 do not.
bool sizeOk(int v) { return v >= kMinSize && v <= kMaxSize; }

}  // namespace

WindowSettings DisplayOptions::checked(const WindowSettings& wanted, const WindowSettings& now,
                                       std::vector<std::string>& refused) {
  WindowSettings s = wanted;
  // One bad side rejects the pair, so no mixed size arises: with 1280x720 in use, asking for
  // 1920x100 keeps 1280x720, not 1920x720.
  if (!sizeOk(wanted.width) || !sizeOk(wanted.height)) {
    refused.push_back(fmt::format("window size {}x{}: each side must be {} to {} pixels", wanted.width,
                                  wanted.height, kMinSize, kMaxSize));
    s.width = now.width;
    s.height = now.height;
  }
  // NaN compares false against both limits, so only the isfinite test stops it.
  if (!std::isfinite(wanted.uiScale) || wanted.uiScale < 0.5f || wanted.uiScale > 3.0f) {
    refused.push_back(fmt::format("interface scale {:g}: it must be 0.5 to 3", wanted.uiScale));
    s.uiScale = now.uiScale;
  }
  switch (wanted.frameCap) {
    case FrameCap::Off:
    case FrameCap::Fps30:
    case FrameCap::Fps60:
    case FrameCap::Display:
      break;
    // An enum can hold a number that none of its names has, for example after a cast; such a value
    // ends here.
    default:
      refused.push_back(fmt::format("frame cap {}: not one of 30, 60, display or off", int(wanted.frameCap)));
      s.frameCap = now.frameCap;
  }
  return s;
}

std::vector<std::string> DisplayOptions::describeChanges(const WindowSettings& a, const WindowSettings& b) {
  std::vector<std::string> out;
  auto onOff = [](bool v) { return v ? "on" : "off"; };
  if (a.fullscreen != b.fullscreen) out.push_back(fmt::format("display: fullscreen {}", onOff(b.fullscreen)));
  if (a.width != b.width || a.height != b.height)
    out.push_back(fmt::format("display: window size {}x{}", b.width, b.height));
  if (a.vsync != b.vsync) out.push_back(fmt::format("display: vsync {}", onOff(b.vsync)));
  if (a.frameCap != b.frameCap)
    out.push_back(fmt::format("display: frame cap {}", WindowSettings::frameCapName(b.frameCap)));
  if (a.uiScale != b.uiScale) out.push_back(fmt::format("display: interface scale {:g}", b.uiScale));
  return out;
}

std::vector<WindowSize> DisplayOptions::sizesFitting(WindowSize desktop, WindowSize current) {
  std::vector<WindowSize> out;
  for (WindowSize s : kCommonSizes)
    if (s.width <= desktop.width && s.height <= desktop.height) out.push_back(s);
  // The current size is listed even when it is uncommon or larger than the desktop, and the search
  // keeps it from appearing twice. On a 1366x768 desktop, 1000x700 ends up between 800x600 and
  // 1024x576 after the sort.
  if (std::find(out.begin(), out.end(), current) == out.end()) out.push_back(current);
  std::sort(out.begin(), out.end(), [](WindowSize a, WindowSize b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  return out;
}

void DisplayOptions::store(const WindowSettings& s, const std::filesystem::path& file,
                           DisplayChange& change) {
  if (file.empty()) {
    change.stored = false;
    change.why = "no window settings file is set for this run";
    return;
  }
  change.stored = s.save(file, change.why);
}

DisplayChange MemoryDisplayOptions::apply(const WindowSettings& wanted) {
  DisplayChange change;
  WindowSettings next = checked(wanted, current_, change.notApplied);
  for (const std::string& r : change.notApplied) logWarning("display: not applied: {}", r);
  // This must run before current_ is replaced, or both sides would be equal and nothing would be
  // logged.
  for (const std::string& line : describeChanges(current_, next)) logInfo("{} (no window: kept only)", line);
  current_ = next;
  store(current_, file_, change);
  if (!change.stored) logWarning("display: the settings are not kept: {}", change.why);
  return change;
}

std::vector<WindowSize> MemoryDisplayOptions::windowSizes() const {
  return sizesFitting({desktop_.widthPixels, desktop_.heightPixels}, {current_.width, current_.height});
}

}  // namespace platform::device
