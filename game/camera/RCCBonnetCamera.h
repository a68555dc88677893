#pragma once
// Marks the bonnet camera's place on a car model; no fields, no behaviour.

#include "platform/core/Component.h"

namespace game::camera {

class RCCBonnetCamera : public platform::Component {};

}  // namespace game::camera
