/*
 * Each update asks the world's input whether "r" was let go and, if so, reloads the scene.
 */
#include "game/camera/RCCResetScene.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game::camera {

void RCCResetScene::update() {
  if (world().input().getKeyUp("r")) world().reloadScene();
}

LIMO_COMPONENT(RCCResetScene) {}

}  // namespace game::camera
