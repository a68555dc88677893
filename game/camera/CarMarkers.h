#pragma once
// Finding the player's car (the object tagged "Car") and its marker children ("COM",
// "CockpitCamera"...) for the cameras. A missing one is reported with one warning line naming
// the caller, so a scene without a car still runs.

#include <string_view>

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace game::camera {

/// The active object tagged "Car", or null after one warning naming `who`.
platform::SceneObject* findCar(platform::World& world, std::string_view who);
/// The car's direct child `marker` (active or not), or null after one warning naming `who`.
platform::SceneObject* findCarMarker(platform::World& world, std::string_view marker, std::string_view who);

}  // namespace game::camera
