/*
 * Picks one of four linked objects by the larger component of a direction.
 */
#include "platform/ui/Navigation.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace platform::ui {

SceneObject* Navigation::neighbour(Vec2 direction) const {
  if (direction == Vec2{}) return nullptr;
  // A tie goes to the vertical links: (1, 1) gives `selectOnUp`. Zero was turned away above, as it
  // would otherwise count as down.
  if (std::fabs(direction.x) > std::fabs(direction.y))
    return (direction.x > 0 ? selectOnRight : selectOnLeft).get();
  return (direction.y > 0 ? selectOnUp : selectOnDown).get();
}

LIMO_COMPONENT(Navigation) {
  type.field("selectOnUp", &Navigation::selectOnUp)
      .field("selectOnDown", &Navigation::selectOnDown)
      .field("selectOnLeft", &Navigation::selectOnLeft)
      .field("selectOnRight", &Navigation::selectOnRight);
}

}  // namespace platform::ui
