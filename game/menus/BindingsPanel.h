#pragma once
// The options screen's table of bindings: one row per action, named after the action, with
// four cells "Slot1" … "Slot4" (two keys, two pad controls), each a Button with a Text child
// "Label". Clicking a cell waits for the next key (a key cell) or pad control (a pad cell) and
// binds it there; Escape cancels, Delete empties the cell, and after kCaptureSeconds of nothing
// it gives up. A control that another action already holds opens the prompt, which swaps the
// two (the other action takes this cell's old control) or leaves both as they were; a control
// that cannot go there (a fixed key, Escape's fixed cells) is refused with the reason on the
// status line. While it waits, and for the rest of the frame that ends the wait, the Input's
// actions are held (Input::holdActions): the key pressed moves no focus, goes not back and
// drives nothing.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/input/Bindings.h"

namespace platform::ui {
class Text;
}

namespace game::menus {

class BindingsPanel : public platform::Component {
 public:
  static constexpr double kCaptureSeconds = 8;

  /// The rows, each named after its action (scene).
  std::vector<platform::ObjectRef> rows;
  /// The conflict prompt (inactive until needed) and its text (scene).
  platform::ObjectRef prompt;
  platform::Ref<platform::ui::Text> promptText;
  /// The status line: what to press, why a control was refused (scene).
  platform::Ref<platform::ui::Text> status;

  void start() override;
  void onDisable() override;
  void update() override;

  /// Starts waiting for a control for `action`'s slot `slot` (0 … 3).
  void Rebind(const std::string& actionAndSlot);
  /// The prompt's buttons.
  void SwapClicked();
  void CancelClicked();

  /// True while a panel of `world` waits for a control or asks about a conflict: the menus'
  /// keys belong to it then.
  static bool busy(platform::World& world);
  /// This panel waits for a control or asks.
  bool waiting() const { return capture_.has_value() || pending_.has_value(); }
  /// Stops a wait (nothing changes) and empties the status line: another page shows.
  void quiet();

 private:
  struct Pending {
    std::string action;
    int slot = 0;
    std::string control;
  };
  void startCapture(const std::string& action, int slot);
  void take(const std::string& control);
  void stopCapture(const std::string& message);
  void refreshLabels();
  void say(const std::string& message);
  platform::ui::Text* cellLabel(const std::string& action, int slot);

  std::optional<platform::input::Bindings::Slot> capture_;
  std::optional<Pending> pending_;
  int64_t captureFrame_ = 0;
  int64_t endedFrame_ = -1;
  double captureStarted_ = 0;
  int shownRevision_ = -1;
};

}  // namespace game::menus
