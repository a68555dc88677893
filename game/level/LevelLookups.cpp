/*
 * Finds scene objects by name, tag or collision, and makes small changes that tolerate a missing
 * object. The finders return null when nothing fits and leave the reaction to the caller;
 * setCarFrozen is the one function here that logs. Results aren't cached, so each call reflects
 * the scene as it is at that moment.
 */
#include "game/level/LevelLookups.h"

#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace game::level {

platform::SceneObject* findAnyByName(platform::World& world, std::string_view name) {
  if (platform::SceneObject* active = world.find(name)) return active;
  std::vector<platform::SceneObject*> all = world.findAllByName(name, true);
  return all.empty() ? nullptr : all.front();
}

platform::SceneObject* mainCameraObject(platform::World& world) {
  // By tag or name first: "the first active camera" may be a spot or minimap camera.
  for (platform::SceneObject* o : world.findAllWithTag("MainCamera"))
    if (o->getComponent<platform::render::Camera>()) return o;
  // Accepted on its name alone; only the tagged candidates above are checked for a Camera
  // component.
  if (platform::SceneObject* named = world.find("Main Camera")) return named;
  platform::render::Camera* cam = platform::render::Camera::main(world);
  return cam ? &cam->object() : nullptr;
}

platform::SceneObject* playerCar(platform::World& world) { return world.findWithTag("Car"); }

bool setCarFrozen(platform::World& world, bool frozen, std::string_view who) {
  platform::SceneObject* car = playerCar(world);
  platform::physics::Rigidbody* body = car ? car->getComponent<platform::physics::Rigidbody>() : nullptr;
  if (!body) {
    platform::logWarning("{}: no car (tag \"Car\") with a rigid body to {}", who,
                         frozen ? "freeze" : "release");
    return false;
  }
  // Forces and gravity don't move a kinematic body, so a frozen car stays put until a later call
  // releases it.
  body->isKinematic = frozen;
  return true;
}

void setActiveIf(platform::SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

void playIfSfx(platform::World& world, platform::SceneObject* object) {
  // The setting is read on each call, so a change applies from the next sound on.
  if (!object || !state::Prefs::sfxOn(world.settings())) return;
  if (auto* source = object->getComponent<platform::audio::AudioSource>()) source->play();
}

const platform::SceneObject* crashVehicle(const platform::physics::Collision& c) {
  if (c.gameObject && c.gameObject->tag() == "Vehicle") return c.gameObject;
  if (c.rigidbody && c.rigidbody->object().tag() == "Vehicle") return &c.rigidbody->object();
  return nullptr;
}

}  // namespace game::level
