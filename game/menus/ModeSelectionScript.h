#pragma once
// The mode choice: level mode, or free mode once more than five levels are open. A locked
// press opens a dialog and stops game time until its OK button. Entering shows an interstitial
// if one is loaded. The free-mode card shows whether it is open: a lock and the level it opens
// after, or no lock and what the mode offers.

#include <string>

#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}
namespace platform::ui {
class Text;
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
  /// The free-mode card's lock cover, shown while free mode is locked; set in the scene.
  platform::ObjectRef freeModeLock;
  /// The free-mode card's line under its title; set in the scene.
  platform::Ref<platform::ui::Text> freeModeLine;

  /// Whether free mode is open with `unlockedLevels` levels unlocked.
  static bool freeModeOpen(int unlockedLevels) { return unlockedLevels > kFreeModeAfter; }
  /// The free-mode card's line: when it opens while locked, what it offers once open.
  static std::string freeModeLineFor(bool open);

  /// Shows the free-mode card locked or open, finds the ads manager, shows a loaded
  /// interstitial, usage event "ModeSelection".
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
  void showFreeModeCard();
};

}  // namespace game::menus
