/*
 * Turns finger movement into a yaw and a pitch that persist between frames, then places the camera
 * on a sphere round the target. The pose is rebuilt each update, with or without a touch, so the
 * camera keeps up with a moving target.
 */
#include "game/camera/CameraOrbitScript.h"

#include "game/camera/CameraAngles.h"
#include "game/camera/CarMarkers.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game::camera {

float CameraOrbitScript::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void CameraOrbitScript::start() {
  if (platform::SceneObject* com = findCarMarker(world(), "COM", "CameraOrbitScript")) target = com;
}

void CameraOrbitScript::update() {
  platform::input::Input& in = world().input();
  auto w = static_cast<float>(in.screenWidth());
  auto h = static_cast<float>(in.screenHeight());
  // From a fifth of the way up to a full screen height above that: the pedals do not orbit.
  margin = {{0, 0.2f * h}, {w, 0.2f * h + h}};
  // The margin is rebuilt from the current screen size: at a height of 1000 it runs from 200 to
  // 1200. Fingers outside it are skipped, and the others add up.
  for (const platform::input::Touch& t : in.touches()) {
    touch = t;
    if (!margin.contains(touch.position)) continue;
    // With xspeed 50, a 10-pixel swipe turns 10 * 50 * 0.02 = 10 degrees. Yaw is not clamped;
    // pitch is, after each finger.
    x += touch.deltaPosition.x * xspeed * 0.02f;
    y -= touch.deltaPosition.y * yspeed * 0.02f;
    y = ClampAngle(y, yMin, yMax);
  }
  platform::SceneObject* t = target.get();
  if (!t) return;
  platform::Quat rotation = platform::Quat::euler(y, x, 0);
  transform().setRotation(rotation);
  // Stepping back by distance along the rotated z axis keeps the target straight ahead of the
  // camera.
  transform().setPosition(rotation * platform::Vec3{0, 0, -distance} + t->transform().position());
}

LIMO_COMPONENT(CameraOrbitScript) {
  type.field("xspeed", &CameraOrbitScript::xspeed)
      .field("yspeed", &CameraOrbitScript::yspeed)
      .field("yMin", &CameraOrbitScript::yMin)
      .field("yMax", &CameraOrbitScript::yMax)
      .field("distance", &CameraOrbitScript::distance)
      .field("target", &CameraOrbitScript::target);
}

}  // namespace game::camera
