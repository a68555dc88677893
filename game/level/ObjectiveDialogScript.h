#pragma once
// The objective dialog: slides in, types the level's objective (Constansts::levelObj) letter
// by letter and closes itself 0.3 s after the typing ends, sending "StartGame" to the level
// manager. A second tap on its empty area shows the whole objective and the OK button at once;
// OK closes it at any time. After a pick-up the level script re-opens it with a new objective.

#include <string>

#include "platform/core/Component.h"

namespace platform::ui {
class Text;
}
namespace platform::audio {
class AudioSource;
}
namespace game::presentation {
class AutoType;
}

namespace game::level {

class LevelManagerScript;

class ObjectiveDialogScript : public platform::Component {
 public:
  /// Receives "StartGame" when the dialog closes.
  platform::Ref<LevelManagerScript> levelManager;
  /// The panel that slides in to its local centre.
  platform::ObjectRef dialog;
  /// The OK button, hidden while the objective is typed.
  platform::ObjectRef okButton;
  /// "LEVEL " + level number.
  platform::Ref<platform::ui::Text> levelText;
  /// Receives the typed objective.
  platform::Ref<platform::ui::Text> objText;
  /// Types the objective; its completion closes the dialog.
  platform::Ref<presentation::AutoType> autoType;
  /// Click of the OK button.
  platform::Ref<platform::audio::AudioSource> buttonSound;

  void start() override;
  void onEnable() override;
  /// Waits `delay` seconds, hides OK, activates the panel and slides it in; the slide's end
  /// types the objective.
  void ShowDialog(float delay);
  /// Opens the dialog again with `objText` as the objective, after `delay` seconds.
  /// `extraCamera` is not used.
  void ShowObjective(const std::string& objText, platform::SceneObject* extraCamera, float delay);
  /// Types Constansts::levelObj into objText.
  void TypeObjectiveText();
  /// The typing has ended: closes the dialog.
  void showOkButton();
  /// Click, then closes the dialog and sends "StartGame" to the level manager.
  void OkClicked();
  /// A tap on the empty area; the second since the dialog last closed completes the text.
  void EmptyAreaClicked();

  /// Taps on the empty area since the dialog last closed.
  int tapCount() const { return tapCount_; }

 private:
  platform::Sequence showDialogAfter(float delay);
  int tapCount_ = 0;
  bool listening_ = false;
};

}  // namespace game::level
