#pragma once
// Lookups the level's components share: objects by name that may be hidden, the main camera,
// the player's car and its rigid body, what a collision counts as. Each reports a missing object with one
// warning line naming the caller, so that a scene opened without it runs on with that step skipped.

#include <string_view>

namespace platform {
class SceneObject;
class World;
}  // namespace platform
namespace platform::physics {
struct Collision;
}

namespace game::level {

/// The first active object named `name`, else the first inactive one; null when none exists.
platform::SceneObject* findAnyByName(platform::World& world, std::string_view name);
/// The main camera's object: the active camera object tagged "MainCamera", else the active
/// object "Main Camera", else the first active camera's; null when there is none.
platform::SceneObject* mainCameraObject(platform::World& world);
/// The player's car, the active object tagged "Car"; null when there is none.
platform::SceneObject* playerCar(platform::World& world);
/// Freezes (kinematic) or releases (dynamic) the car's rigid body; `who` names the caller in
/// the warning when the car or its body is missing. False when nothing was changed.
bool setCarFrozen(platform::World& world, bool frozen, std::string_view who);
/// The object of a collision that is tagged "Vehicle" (traffic and buildings, what counts as a
/// crash): the collider's own, or its body's (a traffic car whose tag sits on its root); null
/// for anything else.
const platform::SceneObject* crashVehicle(const platform::physics::Collision& collision);
/// Activates or deactivates `object` when it exists.
void setActiveIf(platform::SceneObject* object, bool active);
/// Plays the audio source on `object` (if any) when sound effects are on.
void playIfSfx(platform::World& world, platform::SceneObject* object);

}  // namespace game::level
