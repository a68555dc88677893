#pragma once
// The driving interface's running readouts: the current objective (until the next one, broken
// into lines that fit its panel; hidden while the spot's ring fills), the car's speed and the
// crashes so far against the three that fail the level.

#include <string>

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
  /// The objective's backing panel, shown and hidden with the line; may be absent.
  platform::ObjectRef objectivePanel;
  /// Shows the speed, "42 km/h".
  platform::Ref<platform::ui::Text> speedText;
  /// Shows the crashes, "HITS 1/3".
  platform::Ref<platform::ui::Text> hitsText;
  /// The spot's ring; the objective line hides while it shows.
  platform::ObjectRef ring;
  /// Longest objective line in characters, broken between words (0: one line).
  int wrapAt = 0;

  void start() override;
  void update() override;

  /// `text` broken between words into lines of at most `width` characters (a longer word
  /// keeps a line to itself); unchanged when `width` is 0 or less.
  static std::string wrapped(const std::string& text, int width);

 private:
  platform::Ref<platform::physics::Rigidbody> body_;
  platform::Ref<CarCollisionDetectionScript> crashes_;
  std::string shownObjective_;
  int shownKmh_ = -1;
  int shownHits_ = -1;
};

}  // namespace game::level
