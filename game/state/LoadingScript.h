#pragma once
// The loading screen: waits 4 s of game time, then opens the scene named in the game state's
// SceneToLoad. Every major change of screen passes through it.

#include "platform/core/Component.h"

namespace game::state {

class LoadingScript : public platform::Component {
 public:
  void start() override;
  /// Waits 4 s of game time, then loads Constansts::SceneToLoad.
  platform::Sequence LoadLevel();

  /// The "AdsManager" object, found at start; empty when the loading scene runs on its own.
  platform::ObjectRef adsManager;
};

}  // namespace game::state
