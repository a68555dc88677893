#pragma once
// A car's own chase distance and height: a long car wants the chase camera farther back than a
// small one. Handed to the main camera's chase camera when the car becomes active, and again by
// the camera switcher at every view change.

#include "platform/core/Component.h"

namespace game::camera {

class RCCCarCameraConfig : public platform::Component {
 public:
  /// Chase distance behind the car, metres.
  float distance = 10;
  /// Chase height above the car, metres.
  float height = 5;

  /// Sets the main camera's chase distance and height, when it has a chase camera.
  void onEnable() override;
};

}  // namespace game::camera
