#pragma once
// The screen's orientation. A desktop window is always landscape, so setting it only logs.

#include <string_view>

namespace platform::device {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

std::string_view orientationName(Orientation o);

/// Fixes the screen's orientation (a log line on desktop, where the window is landscape).
void setOrientation(Orientation o);
/// The orientation last set (LandscapeLeft until something sets another).
Orientation orientation();

}  // namespace platform::device
