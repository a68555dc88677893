#pragma once
// Marks the wheel camera's place on a car model; no fields, no behaviour.

#include "platform/core/Component.h"

namespace game::camera {

class RCCWheelCamera : public platform::Component {};

}  // namespace game::camera
