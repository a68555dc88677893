/*
 * Turns the screen and leaves the scene change to a timed sequence, which suspends at its wait so
 * that start need not block.
 */
#include "game/state/MainLoadingScene.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"

namespace game::state {

void MainLoadingScene::start() {
  startSequence(LoadScene());
  platform::device::setOrientation(platform::device::Orientation::LandscapeLeft);
}

platform::Sequence MainLoadingScene::LoadScene() {
  co_await platform::waitSeconds(3);
  world().loadScene("MainMenu");
}

LIMO_COMPONENT(MainLoadingScene) {}

}  // namespace game::state
