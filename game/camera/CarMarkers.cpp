/*
 * Looks up the tagged car and its named children for the camera scripts, logging a warning and
 * returning null when something is missing.
 */
#include "game/camera/CarMarkers.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game::camera {

platform::SceneObject* findCar(platform::World& world, std::string_view who) {
  platform::SceneObject* car = world.findWithTag("Car");
  if (!car) platform::logWarning("{}: no object tagged \"Car\" in the scene", who);
  return car;
}

platform::SceneObject* findCarMarker(platform::World& world, std::string_view marker, std::string_view who) {
  platform::SceneObject* car = findCar(world, who);
  // findCar has already logged the missing car, so a second warning here would break the rule of
  // one per failed lookup.
  if (!car) return nullptr;
  platform::Transform* t = car->transform().find(marker);
  if (!t) {
    platform::logWarning("{}: the car \"{}\" has no child \"{}\"", who, car->name(), marker);
    return nullptr;
  }
  return &t->object();
}

}  // namespace game::camera
