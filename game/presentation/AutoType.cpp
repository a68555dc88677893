/*
 * Appends a text to a field piece by piece in a sequence that TypeText starts and StopTyping cuts
 * short through a shared flag. Each piece is one whole UTF-8 character, so the field never holds
 * half of a multi-byte one from valid text.
 */
#include "game/presentation/AutoType.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

namespace game::presentation {

namespace {
// Length of the UTF-8 sequence that starts with byte `b` (1 for a stray continuation byte).
size_t utf8Length(unsigned char b) {
  // The lead byte tells the length, tested from the longest down: 0xC3 is below 0xE0 but not below
  // 0xC0, so it gives 2.
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}
}  // namespace

void AutoType::start() { audio = getComponent<platform::audio::AudioSource>(); }

void AutoType::TypeText(const std::string& _message, platform::ui::Text* _textField) {
  message = _message;
  textField = _textField;
  // Set before the sequence starts, because TypeOut tests it ahead of the first character.
  canType = true;
  startSequence(TypeOut());
}

void AutoType::StopTyping() { canType = false; }

platform::Sequence AutoType::TypeOut() {
  // A copy: a second TypeText may replace `message` while this one types.
  const std::string text = message;
  for (size_t i = 0; i < text.size();) {
    if (!canType) break;
    // Capped at the bytes that remain, so a sequence cut off at the end of the text cannot carry
    // the index past it.
    size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    if (platform::ui::Text* field = textField.get()) field->text += text.substr(i, n);
    i += n;
    if (platform::audio::AudioSource* source = audio.get()) source->playOneShot(source->clip);
    co_await platform::nextFrame();
    co_await platform::waitSeconds(letterPause);
  }
  // Reached after a stop as well as after the last character, and at once for an empty text.
  co_await platform::waitSeconds(0.3);
  OnComplete.invoke();
}

LIMO_COMPONENT(AutoType) {
  type.field("letterPause", &AutoType::letterPause)
      .field("message", &AutoType::message)
      .field("textField", &AutoType::textField)
      .field("OnComplete", &AutoType::OnComplete)
      .op("StopTyping", &AutoType::StopTyping);
}

}  // namespace game::presentation
