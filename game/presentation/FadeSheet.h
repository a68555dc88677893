#pragma once
// A full-screen sheet that fades out each time it is shown: the cut between two cameras of a
// story scene. The level's story "flashes" it (hide, then show at once), which starts the fade
// again from the sheet's own colour.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::presentation {

class FadeSheet : public platform::Component {
 public:
  /// Seconds of game time from fully shown to clear (> 0).
  float duration = 0.6f;

  /// Remembers the image's colour as the look the fade starts from.
  void awake() override;
  /// Starts the fade again from that colour.
  void onEnable() override;
  /// Lowers the image's opacity toward 0 over `duration`.
  void update() override;

 private:
  platform::Color shown_;
  float left_ = 0;
};

}  // namespace game::presentation
