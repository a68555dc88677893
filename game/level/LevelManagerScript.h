#pragma once
// Turns the one level scene into the level numbered Constansts::levelNum: at creation it
// activates the chosen car and the level's content (child levelNum - 1 of its own object),
// shows the caption, and 0.5 s later drops the fade sheet and opens the objective dialog.
// "StartGame" (from the dialog) shows the game interface and the chosen control layout.

#include <vector>

#include "platform/core/Component.h"

namespace platform::ui {
class Text;
}

namespace game::level {

class LevelManagerScript : public platform::Component {
 public:
  /// The in-level game interface, inactive until the game starts.
  platform::ObjectRef gameUI;
  /// The player cars; the one at "SelectedCar" (0-based; the first if out of range) is activated.
  std::vector<platform::ObjectRef> cars;
  /// The control layouts, layout 1 first ("Controls" is 1-based).
  std::vector<platform::ObjectRef> controls;
  /// The objective dialog, inactive until shown.
  platform::ObjectRef objectiveDialog;
  /// The fade sheet shown while the level sets up.
  platform::ObjectRef sheet;
  /// The level caption, "LEVEL " + number.
  platform::Ref<platform::ui::Text> levelText;

  void awake() override;
  /// Waits 0.5 s, removes the sheet and opens the objective dialog.
  void HideSheet();
  /// Activates the objective dialog.
  void ShowObjectiveDialog();
  /// Shows the game interface and the control layout numbered by "Controls" (default 1, and
  /// layout 1 for a stored value that is no layout of the game).
  void StartGame();

 private:
  platform::Sequence hideSheetAfterFade();
};

}  // namespace game::level
