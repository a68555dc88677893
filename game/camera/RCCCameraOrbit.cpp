/*
 * Orbits the camera round `target` at a fixed `distance`, with yaw in x and pitch in y. Both start
 * from the camera's pose and are advanced in lateUpdate; RCCCamManager supplies the target and
 * distance when its orbit view is in use.
 */
#include "game/camera/RCCCameraOrbit.h"

#include "game/camera/CameraAngles.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace game::camera {

float RCCCameraOrbit::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void RCCCameraOrbit::start() {
  platform::Vec3 e = transform().eulerAngles();
  x = e.y;
  y = e.x;
  if (auto* body = getComponent<platform::physics::Rigidbody>()) body->freezeRotation = true;
}

void RCCCameraOrbit::lateUpdate() {
  platform::SceneObject* t = target.get();
  if (!t) return;
  platform::input::Input& in = world().input();
  // One axis unit at speed 250 turns 250 * 0.02 = 5 degrees; unlike in MouseOrbit, the distance
  // plays no part.
  x += in.getAxis("Mouse X") * xSpeed * 0.02f;
  y -= in.getAxis("Mouse Y") * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  platform::Quat rotation = platform::Quat::euler(y, x, 0);
  transform().setRotation(rotation);
  // Steps back from the target along the view direction: with yaw and pitch 0 and distance 10, the
  // camera sits at z - 10.
  transform().setPosition(rotation * platform::Vec3{0, 0, -distance} + t->transform().position());
}

LIMO_COMPONENT(RCCCameraOrbit) {
  type.field("target", &RCCCameraOrbit::target)
      .field("distance", &RCCCameraOrbit::distance)
      .field("xSpeed", &RCCCameraOrbit::xSpeed)
      .field("ySpeed", &RCCCameraOrbit::ySpeed)
      .field("yMinLimit", &RCCCameraOrbit::yMinLimit)
      .field("yMaxLimit", &RCCCameraOrbit::yMaxLimit);
}

}  // namespace game::camera
