#pragma once
// The route arrow of the driving interface: it points from the car toward where the player is
// to drive next (RouteTarget), turned as the car turns (straight up is dead ahead), with the
// distance beneath. It goes when there is nothing to drive to, and while the spot's ring fills
// (the car is on the spot then).

#include "game/level/RouteTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::ui {
class Text;
}

namespace game::level {

class RouteArrowScript : public platform::Component {
 public:
  /// The level's content, where the checkpoint chains and spots are ("Level Manager").
  platform::ObjectRef content;
  /// What shows only with a target: the arrow and its distance (a child of this object).
  platform::ObjectRef pointer;
  /// The picture turned toward the target, about its pivot.
  platform::ObjectRef arrow;
  /// The distance to the target, "85 m"; may be absent.
  platform::Ref<platform::ui::Text> distanceText;
  /// The spot's ring; the arrow goes while it shows.
  platform::ObjectRef ring;

  void start() override;
  void update() override;

  /// Degrees from the car's heading to the target, clockwise seen from above (positive: the
  /// target is to the right), for a car at `carPosition` heading along `carForward`.
  static float bearing(platform::Vec3 carPosition, platform::Vec3 carForward, platform::Vec3 target);
  /// The distance as shown: whole metres below 100, tens of metres above.
  static int shownMetres(float metres);

 private:
  RouteTarget targets_;
  int shownMetres_ = -1;
};

}  // namespace game::level
