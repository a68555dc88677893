#pragma once
// The driving interface's running readouts: the current objective (one line, until the next
// one; hidden while the spot's ring fills, which it would cover), the car's speed and the
// crashes so far against the three that fail the level.

#include "platform/core/Component.h"

namespace platform::ui {
class Text;
}
namespace platform::physics {
class Rigidbody;
}

namespace game::level {

class CarCollisionDetectionScript;

class DrivingReadouts : public platform::Component {
 public:
  /// Shows the objective the dialog last typed (`levelObj`).
  platform::Ref<platform::ui::Text> objectiveText;
  /// Shows the speed, "42 km/h".
  platform::Ref<platform::ui::Text> speedText;
  /// Shows the crashes, "HITS 1/3".
  platform::Ref<platform::ui::Text> hitsText;
  /// The spot's ring; the objective line hides while it shows.
  platform::ObjectRef ring;

  void start() override;
  void update() override;

 private:
  platform::Ref<platform::physics::Rigidbody> body_;
  platform::Ref<CarCollisionDetectionScript> crashes_;
  int shownKmh_ = -1;
  int shownHits_ = -1;
};

}  // namespace game::level
