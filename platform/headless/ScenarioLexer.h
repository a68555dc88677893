#pragma once
// Splits one scenario line into tokens. Quoting rules:
//   word      any run of characters but blanks, '"', '(', ')' and '#'
//   "text"    double quotes; inside, \" is a quote, \\ a backslash, \n and \t as usual
//   (x, y, z) a vector of 2 or 3 numbers, blanks allowed inside the parentheses
//   @path     an object argument; @"path with spaces" when the names hold blanks
//   #         outside quotes, starts a comment that runs to the end of the line

#include <string>
#include <string_view>
#include <vector>

namespace platform::headless {

/// One token of a scenario line.
struct ScenarioToken {
  enum class Kind { Word, Text, Vector, Object };
  Kind kind = Kind::Word;
  /// The word, the unquoted text or the object path.
  std::string text;
  /// The numbers of a vector.
  std::vector<double> numbers;
};

/// Tokenizer of scenario lines.
class ScenarioLexer {
 public:
  /// The tokens of `line`; `code` receives the line without its comment, trimmed. Throws
  /// std::invalid_argument with the reason ("unterminated text") when the line cannot be split.
  static std::vector<ScenarioToken> split(std::string_view line, std::string* code = nullptr);

  /// Reads a whole word as a number ("1.5", "-2", "+3e2"); false when it is not one.
  static bool parseNumber(std::string_view word, double& out);
};

}  // namespace platform::headless
