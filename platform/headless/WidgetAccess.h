#pragma once
// What scenario steps ask of the user interface: clicking a widget, where a widget is on the
// screen, and the text a Text component shows. Kept in one place so that the steps do not
// depend on the widget classes' details.

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace platform::headless {

/// The scenario's view of the user interface.
class WidgetAccess {
 public:
  /// Clicks the widget on `object` as a tap on it would; false with `why` set when it cannot.
  static bool click(SceneObject& object, std::string& why);
  /// Centre of the widget's rectangle in screen pixels (origin bottom left); empty with `why`
  /// set when `object` has no widget rectangle.
  static std::optional<Vec2> centre(SceneObject& object, std::string& why);
  /// The text of the Text component on `object`; empty with `why` set when it has none.
  static std::optional<std::string> text(const SceneObject& object, std::string& why);
};

}  // namespace platform::headless
