#pragma once
// The rate dialog (and, as a second instance, the exit dialog of the main menu): slides its
// panel in whenever it is activated; the rate button records "DidRate" and opens the game's
// store page, the not-now button slides the panel away, the quit button ends the game.
// "DidRate" is only recorded: the dialog is offered again after every level.

#include <string>

#include "platform/core/Component.h"

namespace platform::audio {
class AudioSource;
}

namespace game::menus {

class RateScript : public platform::Component {
 public:
  /// The panel that slides in and out (scene).
  platform::ObjectRef dialog;
  /// The click: the audio source of "ButtonSound", found at start.
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// The game's store identifier, the "id" of its store link (as the main menu's rate button).
  std::string storeId = "com.limo.weddingdrive";

  /// Finds the click sound.
  void start() override;
  /// Slides the panel to the centre.
  void onEnable() override;

  /// Rate: click, "DidRate" := 1, the dialog hidden at once, the store page opened.
  void RateClicked();
  /// Not now: click, the panel slides out, then HideDialog.
  void NotNowClicked();
  /// Quit (exit dialog): ends the game, silently and storing nothing.
  void QuitClicked();
  /// End of the slide-out: hides the dialog.
  void HideDialog();

 private:
  void click();
};

}  // namespace game::menus
