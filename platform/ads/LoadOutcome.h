#pragma once
// How one simulated ad load ends: a fill, or a failure with the network's message text or
// integer error code. A network that reports texts and gets a code-only failure says
// "Error code N"; one that reports codes and gets a text-only failure reports kNoFillCode.

#include <optional>
#include <string>

namespace platform::ads {

struct LoadOutcome {
  /// Error code of a load that found no ad.
  static constexpr int kNoFillCode = 204;

  /// The load found an ad.
  bool filled = true;
  /// The failure's text ("No fill"); may be empty.
  std::string message;
  /// The failure's code; may be absent.
  std::optional<int> code;

  /// A fill; a failure with a text; a failure with a code.
  static LoadOutcome fill() { return {}; }
  static LoadOutcome failure(std::string text) { return {false, std::move(text), std::nullopt}; }
  static LoadOutcome failure(int errorCode) { return {false, {}, errorCode}; }

  /// The failure as a text, for networks that report texts.
  std::string messageText() const {
    return !message.empty() || !code ? message : "Error code " + std::to_string(*code);
  }
  /// The failure as a code, for networks that report codes.
  int codeValue() const { return code.value_or(kNoFillCode); }
};

}  // namespace platform::ads
