#pragma once
// Keeps the interface's top corners clear of the ads' banner, which spans the top middle of the
// screen (at most 728 × 90 canvas units, as the canvas scales). On a wide screen the corner
// widgets sit beside it; where the screen is too narrow for that (4:3, square), the widgets of
// that corner move down together until their top is below the banner. Worked out again
// whenever the screen changes size.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::level {

class BannerClearanceScript : public platform::Component {
 public:
  /// The widgets anchored to the top corners; each counts with the corner it lies nearer to.
  std::vector<platform::ObjectRef> widgets;
  /// The largest banner, canvas units.
  platform::Vec2 bannerSize{728, 90};
  /// Room kept between the banner and what it pushed down, canvas units.
  float gap = 8;

  void start() override;
  void update() override;

 private:
  void layOut();
  std::vector<platform::Vec3> home_;
  platform::Vec2 laidOutFor_{};
};

}  // namespace game::level
