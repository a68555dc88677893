#pragma once
// Where the keyboard's or pad's focus goes among the widgets that can take it, from their
// centres in screen pixels (y up):
//   - a move goes to the nearest widget in that direction: its centre lies within 70° of the
//     direction, and the score is the distance along the direction plus three times the offset
//     sideways, so a widget straight ahead wins over a nearer one off to the side; nothing
//     there, no move;
//   - a focus that is lost goes to the widget nearest to where it was, and a first focus to the
//     top-most widget (of those in one row, the left-most one).

#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace platform::ui {

class FocusNavigation {
 public:
  /// Index of the centre the focus moves to from `from` in `direction` (need not be unit
  /// length; zero moves nowhere), or none. `from` itself is never taken.
  static std::optional<size_t> neighbour(Vec2 from, Vec2 direction, std::span<const Vec2> centres);
  /// Index of the centre nearest to `where`, or none when there are none.
  static std::optional<size_t> nearest(Vec2 where, std::span<const Vec2> centres);
  /// Index of the top-most centre (centres within a pixel of each other count as one row; of
  /// those, the left-most), or none when there are none.
  static std::optional<size_t> first(std::span<const Vec2> centres);
};

}  // namespace platform::ui
