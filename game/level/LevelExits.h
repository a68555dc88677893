#pragma once
// The ways out of a level that its end dialogs offer. Each clears the level's outcome flags
// first, so that the next level scene starts neither complete nor failed.

#include <string>

namespace platform {
class World;
}

namespace game::level {

/// Clears Constansts::isLevelComplete and isLevelFail.
void clearLevelOutcome();
/// Clears the outcome, then leaves through the loading screen for `scene`.
void leaveLevelThroughLoading(platform::World& world, const std::string& scene);
/// Clears the outcome, then reloads the level scene at once (no loading screen).
void restartLevel(platform::World& world);

}  // namespace game::level
