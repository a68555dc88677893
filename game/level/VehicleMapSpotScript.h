#pragma once
// A minimap marker: stays at its own height over a moving target (the car), turned with the
// target's heading, keeping its own tilt.

#include "platform/core/Component.h"

namespace game::level {

class VehicleMapSpotScript : public platform::Component {
 public:
  /// The object followed.
  platform::ObjectRef target;
  /// Own world height, recorded before the first frame, metres.
  float yPos = 0;
  /// Own x and z Euler angles, recorded before the first frame, degrees.
  float xRot = 0;
  float zRot = 0;

  void start() override;
  void update() override;
};

}  // namespace game::level
