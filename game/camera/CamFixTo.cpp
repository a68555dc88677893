/*
 * Hands the stored field of view to the camera on enable and on start only, while the pose is
 * copied in each late update, so a later change to fieldOfView waits for the next enable.
 */
#include "game/camera/CamFixTo.h"

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"

namespace game::camera {

void CamFixTo::applyFieldOfView() {
  if (auto* cam = getComponent<platform::render::Camera>()) cam->fieldOfView = fieldOfView;
}

void CamFixTo::onEnable() { applyFieldOfView(); }

void CamFixTo::start() { applyFieldOfView(); }

void CamFixTo::lateUpdate() {
  platform::SceneObject* p = Pos.get();
  if (!p) return;
  transform().setPosition(p->transform().position());
  transform().setRotation(p->transform().rotation());
}

LIMO_COMPONENT(CamFixTo) { type.field("fieldOfView", &CamFixTo::fieldOfView); }

}  // namespace game::camera
