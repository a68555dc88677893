#include "game/camera/VehicleCamera.h"

#include "game/camera/CameraAngles.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace game::camera {

float VehicleCamera::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void VehicleCamera::start() {
  myTransform = &transform();
  platform::Vec3 e = myTransform->eulerAngles();
  x = e.y;
  y = e.x;
  if (auto* body = getComponent<platform::physics::Rigidbody>()) body->freezeRotation = true;
}

void VehicleCamera::lateUpdate() {
  // Nothing assigns a target, so the camera never moves on its own.
  if (!target) return;
}

LIMO_COMPONENT(VehicleCamera) {}

}  // namespace game::camera
