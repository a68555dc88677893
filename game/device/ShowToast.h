#pragma once
// Toasts and clipboard copies for the game. Both run on the device's user-interface side (at
// the end of the frame), each with its own copy of its text, so a later request never changes
// the text of one still waiting. On the desktop toasts go to the game's own toast overlay and
// copies to the system clipboard.

#include <string>

#include "platform/core/Component.h"

namespace game::device {

class ShowToast : public platform::Component {
 public:
  /// The text of the toast posted last.
  std::string toastString;
  /// The text copied to the clipboard last.
  std::string input;

  /// Posts a toast with `toastString`.
  void showToastOnUiThread(const std::string& toastString);
  /// Copies the text of `txtField` (a Text widget) to the clipboard and toasts
  /// "Copied to clipboard: " followed by it.
  void ToAndroidClipBoard(platform::Component* txtField);

 private:
  std::string description() const;
};

}  // namespace game::device
