#pragma once
// How a full-screen ad ended: watched to the end, skipped with the skip button, never shown,
// or closed before it had run. Written in traces and scripts as one word each.

#include <optional>
#include <string_view>

namespace platform::ads {

enum class ShowOutcome { Completed, Skipped, FailedToShow, ClosedEarly };

/// "completed", "skipped", "failed" or "closed".
std::string_view showOutcomeName(ShowOutcome outcome);
/// The outcome named by one of those words (case-sensitive); none for any other text.
std::optional<ShowOutcome> parseShowOutcome(std::string_view word);

}  // namespace platform::ads
