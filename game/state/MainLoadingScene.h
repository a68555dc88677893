#pragma once
// The start scene: fixes the screen to landscape and opens the main menu 3 s later.

#include "platform/core/Component.h"

namespace game::state {

class MainLoadingScene : public platform::Component {
 public:
  void start() override;
  /// Waits 3 s of game time, then loads "MainMenu".
  platform::Sequence LoadScene();
};

}  // namespace game::state
