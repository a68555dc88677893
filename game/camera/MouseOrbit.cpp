/*
 * Orbits a camera round a target by mouse, with zoom. The angles are taken from the camera's pose
 * at start and from then on kept in x_ and y_; lateUpdate advances them, adjusts `distance`, and
 * only then writes rotation and position. Without a target nothing moves, and mouse movement is
 * not accumulated either.
 */
#include "game/camera/MouseOrbit.h"

#include <algorithm>

#include "game/camera/CameraAngles.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game::camera {

void MouseOrbit::start() {
  platform::Vec3 e = transform().eulerAngles();
  x_ = e.y;
  y_ = e.x;
  rbody_ = getComponent<platform::physics::Rigidbody>();
  if (platform::physics::Rigidbody* body = rbody_.get()) body->freezeRotation = true;
}

void MouseOrbit::lateUpdate() {
  platform::SceneObject* t = target.get();
  if (!t) return;
  platform::input::Input& in = world().input();
  // Uses the distance from before this frame's zoom: one axis unit at speed 120 and distance 5
  // turns 120 * 5 * 0.02 = 12 degrees.
  x_ += in.getAxis("Mouse X") * xSpeed * distance * 0.02f;
  y_ -= in.getAxis("Mouse Y") * ySpeed * 0.02f;
  y_ = clampAngle(y_, yMinLimit, yMaxLimit);
  platform::Quat rotation = platform::Quat::euler(y_, x_, 0);
  distance = std::clamp(distance - in.getAxis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);

  platform::Vec3 targetPos = t->transform().position();
  platform::physics::RaycastHit hit;
  // The line ends where the camera still stands from the previous frame, as the new position is
  // set only below.
  if (platform::physics::PhysicsWorld::of(world()).linecast(targetPos, transform().position(), hit)) {
    // Pulled in by the obstacle's distance; never through the target to its other side.
    distance = std::max(distance - hit.distance, distanceMin);
  }
  transform().setRotation(rotation);
  // The offset points backwards along the new rotation, so the camera faces the target from
  // `distance` metres away.
  transform().setPosition(rotation * platform::Vec3{0, 0, -distance} + targetPos);
}

LIMO_COMPONENT(MouseOrbit) {
  type.field("target", &MouseOrbit::target)
      .field("distance", &MouseOrbit::distance)
      .field("xSpeed", &MouseOrbit::xSpeed)
      .field("ySpeed", &MouseOrbit::ySpeed)
      .field("yMinLimit", &MouseOrbit::yMinLimit)
      .field("yMaxLimit", &MouseOrbit::yMaxLimit)
      .field("distanceMin", &MouseOrbit::distanceMin)
      .field("distanceMax", &MouseOrbit::distanceMax);
}

}  // namespace game::camera
