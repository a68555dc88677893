#pragma once
// Marks the cockpit camera's place on a car model for the camera switcher; no fields, no
// behaviour.

#include "platform/core/Component.h"

namespace game::camera {

class RCCCockpitCamera : public platform::Component {};

}  // namespace game::camera
