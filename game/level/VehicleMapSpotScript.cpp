/*
 * Copies the target's x, z and heading onto this object at each update, combined with the height
 * and tilt that start() recorded beforehand.
 */
#include "game/level/VehicleMapSpotScript.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::level {

void VehicleMapSpotScript::start() {
  yPos = transform().position().y;
  platform::Vec3 euler = transform().eulerAngles();
  xRot = euler.x;
  zRot = euler.z;
}

void VehicleMapSpotScript::update() {
  platform::SceneObject* followed = target.get();
  // Without a target the marker keeps its last position and rotation.
  if (!followed) return;
  platform::Transform& t = followed->transform();
  platform::Vec3 p = t.position();
  transform().setPosition({p.x, yPos, p.z});
  transform().setEulerAngles({xRot, t.eulerAngles().y, zRot});
}

LIMO_COMPONENT(VehicleMapSpotScript) { type.field("target", &VehicleMapSpotScript::target); }

}  // namespace game::level
