#pragma once
// What every drawn widget shares: its tint and whether it catches pointer events.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::ui {

class Graphic : public Component {
 public:
  /// Tint (RGBA 0 … 1) multiplied into what it draws.
  Color color{};
  /// Catches pointer events over its rectangle (and keeps them from widgets below).
  bool raycastTarget = true;
};

}  // namespace platform::ui
