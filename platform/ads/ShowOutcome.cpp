/*
 * Gives each show outcome its word and finds the outcome for a word; parsing searches through
 * showOutcomeName, so both directions share one table.
 */
#include "platform/ads/ShowOutcome.h"

namespace platform::ads {

std::string_view showOutcomeName(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return "completed";
    case ShowOutcome::Skipped:
      return "skipped";
    case ShowOutcome::FailedToShow:
      return "failed";
    case ShowOutcome::ClosedEarly:
      return "closed";
  }
  // Reached only by a value outside the enum.
  return "?";
}

std::optional<ShowOutcome> parseShowOutcome(std::string_view word) {
  for (ShowOutcome o :
       {ShowOutcome::Completed, ShowOutcome::Skipped, ShowOutcome::FailedToShow, ShowOutcome::ClosedEarly})
    if (showOutcomeName(o) == word) return o;
  return std::nullopt;
}

}  // namespace platform::ads
