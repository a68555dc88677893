/*
 * Each request becomes one message by name; the boolean's value picks the message, and the
 * parameter's name travels as its argument.
 */
#include "game/level/AnimatorCalls.h"

#include <string>

#include "platform/core/Registry.h"

namespace game::level {

void setAnimatorBool(platform::SceneObject& object, std::string_view parameter, bool value) {
  platform::sendMessage(object, value ? "SetBoolTrue" : "SetBoolFalse", std::string(parameter));
}

void playAnimation(platform::SceneObject& object) { platform::sendMessage(object, "Play"); }

}  // namespace game::level
