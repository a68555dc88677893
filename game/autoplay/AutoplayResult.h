#pragma once
// How an autopilot's level ended, for the command line to print and to turn into an exit status.

#include <string>

namespace game::autoplay {

struct AutoplayResult {
  enum class Outcome { Running, Completed, Failed };
  Outcome outcome = Outcome::Running;
  /// The level driven (from 1).
  int level = 0;
  /// The level clock at the end, seconds.
  float seconds = 0;
  /// Stars of this run, 1 … 3 (0 unless completed).
  int stars = 0;
  /// Coins the level paid (0 unless completed).
  int coins = 0;
  /// Crashes counted on the way.
  int crashes = 0;
  /// The level's reference time, seconds (the three-star time).
  float reference = 0;
  /// One line for the player: "level 1 completed in 10.4 s (0.69 of the reference 15 s): 3 stars,
  /// 500 coins, 0 crashes".
  std::string summary() const;
};

}  // namespace game::autoplay
