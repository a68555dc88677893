#pragma once
// Number texts of the level's interface.

#include <string>

namespace game::level {

/// The level clock as "mm:ss": whole minutes, then the remaining seconds rounded to the
/// nearest whole (halves away from zero), each at least two digits. The seconds are rounded
/// after the minutes are taken, so 59.6 s reads "00:60" and 65.2 s reads "01:05".
std::string clockText(float gameTime);
/// A whole number with a comma every three digits: 1700 reads "1,700", -1234567 "-1,234,567".
std::string groupedNumber(int value);

}  // namespace game::level
