#pragma once
// The pause screen of a level. Pausing freezes and silences the car and slides the dialog in;
// when the slide-in ends, game time nearly stops (0.00005). From the dialog the player
// resumes, restarts, leaves for the main menu or level selection, switches the control layout
// and toggles sound effects and music. Resuming restores normal time at once (and leaves slow
// motion), slides the dialog out, then gives the car back its physics and sound.
//
//   driving   pause object inactive   time 1         car dynamic
//   opening   dialog sliding in       time 1         car kinematic, silent
//   paused    dialog in               time 0.00005   car kinematic, silent
//   closing   dialog sliding out      time 1         car kinematic, silent

#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}
namespace platform::ui {
class Image;
}
namespace game::ads {
class AdsManager;
}

namespace game::menus {

class PauseScript : public platform::Component {
 public:
  /// Time scale while paused: a near stop, so that nothing waiting on game time ends.
  static constexpr float kPausedTimeScale = 0.00005f;

  /// The panel that slides in and out, a child of the pause object (scene).
  platform::ObjectRef dialog;
  /// Icons of the steering-wheel and the button layouts (scene).
  platform::Ref<platform::ui::Image> steeringControls;
  platform::Ref<platform::ui::Image> buttonControls;
  /// The sound-effects and music toggles (scene).
  platform::Ref<platform::ui::Image> sfxBtn;
  platform::Ref<platform::ui::Image> mfxBtn;
  /// Looks of the layout icons, chosen / not chosen (scene).
  platform::SpriteRef steeringControlSelected;
  platform::SpriteRef steeringControlDisabled;
  platform::SpriteRef buttonControlSelected;
  platform::SpriteRef buttonControlDisabled;
  /// Looks of the two sound toggles (scene).
  platform::SpriteRef sfxEnabled;
  platform::SpriteRef sfxDisabled;
  platform::SpriteRef mfxEnabled;
  platform::SpriteRef mfxDisabled;
  /// Click sound (scene).
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// The on-screen control layouts; element k − 1 is layout k (scene).
  std::vector<platform::ObjectRef> controls;
  /// The player's car, found by the tag "Car" at the first pause.
  platform::ObjectRef car;
  /// The chosen control layout, 1-based; read from "Controls" whenever the screen opens (a
  /// stored value that is no layout of the game reads as 1, as in the level set-up).
  int controlNum = 1;
  /// The ads manager, found by name.
  platform::Ref<ads::AdsManager> adsManager;

  /// Looks up the ads manager.
  void start() override;
  /// Opening: reads the layout and sound settings into the icons and slides the dialog in.
  void onEnable() override;

  /// Pause button (and the back key through the camera manager): click, car frozen and
  /// silent, the screen opened, the pause counter "Pause Ad" raised.
  void PauseClicked();
  /// Resume: click, normal time (no slow motion), the dialog slides out, then HideDialog.
  void ResumeClicked();
  /// Restart: click, the current scene reloaded directly.
  void RestartClicked();
  /// Main menu / level selection through the loading scene, at normal time.
  void MainMenuClicked();
  void LevelsClicked();
  /// Switches to control layout `_controlNum` (1 buttons, 2 steering wheel), stores it and
  /// tells "InputManager" ("SwitchControls").
  void ControlsClicked(int _controlNum);
  /// Click only.
  void ButtonControlsClicked();
  /// Toggles sound effects ("Sfx") / music ("Mfx") and their icons.
  void SfxClicked();
  void MfxClicked();
  /// End of the slide-in: game time nearly stops.
  void PauseEverything();
  /// End of the slide-out: the car gets its physics and sound back, the screen closes.
  void HideDialog();
  /// Shows an interstitial through the ads manager; no control calls it.
  void ShowAd();

 private:
  void click();
  void normalTime();
  void showControlIcons();
  void setSprite(const platform::Ref<platform::ui::Image>& image, const platform::SpriteRef& sprite);
  platform::SceneObject* findCar();
  platform::SceneObject* carChild(const char* name);
  platform::SceneObject* layout(int number) const;
};

}  // namespace game::menus
