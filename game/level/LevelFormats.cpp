/*
 * Formats level numbers as text for display, using nothing but the value passed in.
 */
#include "game/level/LevelFormats.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace game::level {

std::string clockText(float gameTime) {
  float minutes = std::floor(gameTime / 60.0f);
  float seconds = std::fmod(gameTime, 60.0f);
  return fmt::format("{:02}:{:02}", static_cast<long>(minutes), static_cast<long>(std::round(seconds)));
}

std::string groupedNumber(int value) {
  // Widened so that the lowest int has a magnitude too.
  long long magnitude = std::llabs(static_cast<long long>(value));
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // The digits still to come decide the comma: in 1700, i = 1 leaves three, so "1" becomes "1,".
    // Excluding i = 0 keeps 170 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace game::level
