#pragma once
// What the level asks of the animators in its scene (checkpoints, walking figures), sent as
// messages by name so that the level runs, silently, where an object has no animator:
//   "SetBoolTrue" / "SetBoolFalse" with the parameter's name, "Play" to start its clip.

#include <string_view>

namespace platform {
class SceneObject;
}

namespace game::level {

/// Sets the animator's boolean parameter `parameter` ("canAnimate") on `object`.
void setAnimatorBool(platform::SceneObject& object, std::string_view parameter, bool value);
/// Starts the animator's clip on `object` (a figure's walk).
void playAnimation(platform::SceneObject& object);

}  // namespace game::level
