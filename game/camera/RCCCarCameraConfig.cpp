/*
 * Copies this car's chase distance and height to the RCCCarCamera on the main camera whenever it
 * is enabled; if either the main camera or its chase camera is absent, nothing happens.
 */
#include "game/camera/RCCCarCameraConfig.h"

#include "game/camera/RCCCarCamera.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace game::camera {

void RCCCarCameraConfig::onEnable() {
  platform::render::Camera* main = platform::render::Camera::main(world());
  if (!main) return;
  if (RCCCarCamera* chase = main->getComponent<RCCCarCamera>()) {
    chase->distance = distance;
    chase->height = height;
  }
}

LIMO_COMPONENT(RCCCarCameraConfig) {
  type.field("distance", &RCCCarCameraConfig::distance).field("height", &RCCCarCameraConfig::height);
}

}  // namespace game::camera
