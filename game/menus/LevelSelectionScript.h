#pragma once
// Level selection: one button per level (child i of `levels` is level i + 1) with its lock
// cover "Lock" and, under its second child, a "Stars" holder whose first children are the star
// images. At start it opens the unlocked levels and lights each level's stored stars; back from
// a level it offers the rate dialog after 0.5 s; every third visit shows an interstitial. A
// level button starts that level through the loading screen; the back key returns to the menu.

#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}
namespace game::ads {
class AdsManager;
}

namespace game::menus {

class LevelSelectionScript : public platform::Component {
 public:
  /// Parent of the level buttons, in level order.
  platform::ObjectRef levels;
  /// The rate dialog, inactive until shown.
  platform::ObjectRef rateDialog;
  /// The click sound.
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// Found by the object name "AdsManager" before the first frame.
  platform::Ref<ads::AdsManager> adsManager;

  /// Locks, stars, the rate offer, music, the visit counter's interstitial, usage event.
  void start() override;
  /// The back key returns to the main menu.
  void update() override;

  /// Sets the level to play (1-based), then does what PlayClicked does.
  void LevelClicked(int levelNum);
  /// Starts the chosen level through the loading screen.
  void PlayClicked();
  /// The main menu, directly.
  void BackClicked();
  /// The garage, directly.
  void CarDecorationClicked();
  /// Click only; the rest is wired in the scene.
  void CancelClicked();

  /// Waits 0.5 s of game time, then opens the rate dialog.
  platform::Sequence ShowRateDialog();

 private:
  void click();
  void showLevel(platform::SceneObject& button, int index, int unlocked);
};

}  // namespace game::menus
