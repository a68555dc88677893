#pragma once
// One trackside camera: while its set lets it show the car, it keeps the car in view.

#include "platform/core/Component.h"

namespace game::camera {

class RCCChildFixedCam : public platform::Component {
 public:
  /// The car to look at (its set hands it over).
  platform::ObjectRef player;

  /// Turns toward the car.
  void update() override;
};

}  // namespace game::camera
