/*
 * Ends a level by resetting the static outcome flags and then loading a scene, either through the
 * loading screen or directly.
 */
#include "game/level/LevelExits.h"

#include "game/state/Constansts.h"
#include "platform/core/World.h"

namespace game::level {

using game::state::Constansts;

void clearLevelOutcome() {
  Constansts::isLevelComplete = false;
  Constansts::isLevelFail = false;
}

void leaveLevelThroughLoading(platform::World& world, const std::string& scene) {
  clearLevelOutcome();
  // Set before the load, as this static carries the target across the scene change.
  Constansts::SceneToLoad = scene;
  world.loadScene("LoadingScene");
}

void restartLevel(platform::World& world) {
  clearLevelOutcome();
  world.loadScene(world.currentSceneIndex());
}

}  // namespace game::level
