#pragma once
// Where the menus' focus goes from this object's button or slider when the nearest widget that
// way (FocusNavigation) is not the one a player expects: an explicit neighbour for a direction.
// A neighbour that cannot take the focus now (hidden, covered) leaves that move to the nearest
// one again. A tab row over pages, for example, sends "down" into the page the tab shows.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform::ui {

class Navigation : public Component {
 public:
  ObjectRef selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  /// The neighbour for a move in `direction` (screen pixels, y up; its larger part decides), or
  /// null when none is set that way.
  SceneObject* neighbour(Vec2 direction) const;
};

}  // namespace platform::ui
