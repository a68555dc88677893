#pragma once
// The loading screen: hides the banner, shows a native ad, waits 4 s of game time, then opens
// the scene named in the game state's SceneToLoad. Every major change of screen passes
// through it.

#include "platform/core/Component.h"

namespace game::ads {
class AdsManager;
}

namespace game::state {

class LoadingScript : public platform::Component {
 public:
  void start() override;
  /// Waits 4 s of game time, then loads Constansts::SceneToLoad.
  platform::Sequence LoadLevel();

  /// The ads manager of the "AdsManager" object, found at start; empty when the loading
  /// scene runs on its own.
  platform::Ref<ads::AdsManager> adsManager;
};

}  // namespace game::state
