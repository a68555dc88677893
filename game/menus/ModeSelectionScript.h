#pragma once
// The mode choice: level mode, or free mode once more than five levels are open. A locked
// press opens a dialog and stops game time until its OK button. Entering shows an interstitial
// if one is loaded.

#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}
namespace game::ads {
class AdsManager;
}

namespace game::menus {

class ModeSelectionScript : public platform::Component {
 public:
  /// Free mode opens when "Unlocked Levels" is above this.
  static constexpr int kFreeModeAfter = 5;

  /// The click sound.
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// "Free mode is locked", inactive until shown; it covers the screen while open.
  platform::ObjectRef modeLockedDialog;
  /// Found by the object name "AdsManager" before the first frame.
  platform::Ref<ads::AdsManager> adsManager;

  /// Finds the ads manager, shows a loaded interstitial, usage event "ModeSelection".
  void start() override;

  /// Level selection, directly.
  void LevelsClicked();
  /// Free mode through the loading screen when open; else the locked dialog at time scale 0.
  void FreeModeClicked();
  /// The locked dialog's OK: normal time, dialog closed.
  void OkClicked();
  /// The main menu, directly.
  void BackClicked();

 private:
  void click();
};

}  // namespace game::menus
