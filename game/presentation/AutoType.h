#pragma once
// Types a text into a text field one character at a time with a click, then raises OnComplete.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform::ui {
class Text;
}
namespace platform::audio {
class AudioSource;
}

namespace game::presentation {

class AutoType : public platform::Component {
 public:
  /// Pause after each character, seconds.
  float letterPause = 0.2f;
  /// The text being typed.
  std::string message;
  /// Where the characters go.
  platform::Ref<platform::ui::Text> textField;
  /// The typing sound's source on this object, looked up before the first frame; may be missing.
  platform::Ref<platform::audio::AudioSource> audio;
  /// Typing allowed; set by TypeText, cleared by StopTyping.
  bool canType = false;
  /// Raised when a type-out ends (also after StopTyping).
  platform::Event OnComplete;

  void start() override;
  /// Types `_message` into `_textField` (appending to what it holds).
  void TypeText(const std::string& _message, platform::ui::Text* _textField);
  /// Lets the running type-out append no further character; it still completes.
  void StopTyping();

 private:
  platform::Sequence TypeOut();
};

}  // namespace game::presentation
