#pragma once
// A text that shows the player's bindings: its format's "{Action}" places are filled with the
// labels of that action's controls ("W / Up"), keys or pad controls, as the layout prints them
// ("{Action#1}": only the first of them), and filled again after every rebind. Used by the driving
// interface's key and pad hints and by the controls card, which follows the device in use (the pad's format
// while the player last used a pad, the keys' otherwise).
//
//   {"type": "BindingText", "fields": {"keysFormat": "{Accelerate}  gas", "device": "keys"}}
//
// An unknown action in a format shows as it is written and logs once.

#include <string>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace platform::ui {
class Text;
}

namespace game::menus {

class BindingText : public platform::Component {
 public:
  /// The format with the keyboard's controls, and the one with the pad's.
  std::string keysFormat;
  std::string padFormat;
  /// "keys", "pad", or "in use" (the device the player last used; keys until a pad is used).
  std::string device = "keys";
  /// The text filled (default: the Text on this object).
  platform::Ref<platform::ui::Text> text;
  /// Another text that names the device shown ("KEYBOARD" / "GAMEPAD"), if any.
  platform::Ref<platform::ui::Text> deviceName;

  void onEnable() override;
  void lateUpdate() override;

  /// `format` filled from the world's bindings, keys or pad controls.
  static std::string fill(platform::World& world, const std::string& format, bool pad);
  /// The labels of an action's controls of one kind, joined by " / " ("-" when none); at most
  /// `most` of them (0: all).
  static std::string labels(platform::World& world, const std::string& action, bool pad, int most = 0);

 private:
  void refresh();
  int shownRevision_ = -1;
  bool shownPad_ = false;
};

}  // namespace game::menus
