/*
 * Stores the requested orientation and names it for the log; no window is touched.
 */
#include "platform/device/Screen.h"

#include "platform/core/Log.h"

namespace platform::device {

namespace {
// One value for the whole process, not one per world, so it outlives any single world.
Orientation current = Orientation::LandscapeLeft;
}

std::string_view orientationName(Orientation o) {
  switch (o) {
    case Orientation::Portrait:
      return "portrait";
    case Orientation::PortraitUpsideDown:
      return "portrait upside down";
    case Orientation::LandscapeLeft:
      return "landscape left";
    case Orientation::LandscapeRight:
      return "landscape right";
    case Orientation::AutoRotation:
      return "auto-rotation";
  }
  // Reached only by a number outside the enum, since each named orientation returns above.
  return "?";
}

void setOrientation(Orientation o) {
  current = o;
  logInfo("screen orientation: {} (a desktop window stays landscape)", orientationName(o));
}

Orientation orientation() { return current; }

}  // namespace platform::device
