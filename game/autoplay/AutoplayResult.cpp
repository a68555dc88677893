/*
 * Words a run's outcome as one line of text, reading only the result's own fields.
 */
#include "game/autoplay/AutoplayResult.h"

#include <fmt/format.h>

namespace game::autoplay {

std::string AutoplayResult::summary() const {
  switch (outcome) {
    case Outcome::Completed:
      // A reference of 0 or less skips the division and prints a ratio of 0.00.
      return fmt::format(
          "level {} completed in {:.1f} s ({:.2f} of the reference {:g} s): {} star{}, {} coins, {} crash{}",
          level, seconds, reference > 0 ? seconds / reference : 0.0f, reference, stars, stars == 1 ? "" : "s",
          coins, crashes, crashes == 1 ? "" : "es");
    case Outcome::Failed:
      return fmt::format("level {} failed after {:.1f} s ({} crashes)", level, seconds, crashes);
    // Leaves the switch for the last return, so a run without an ending still gets a line.
    case Outcome::Running:
      break;
  }
  return fmt::format("level {} not finished after {:.1f} s of level clock", level, seconds);
}

}  // namespace game::autoplay
