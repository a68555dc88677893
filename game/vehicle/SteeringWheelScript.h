#pragma once
// Turns the cabin's steering wheel with the steer angle of a front wheel collider.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::physics {
class WheelCollider;
}

namespace game::vehicle {

class SteeringWheelScript : public platform::Component {
 public:
  /// The front wheel whose steer angle the cabin wheel follows.
  platform::Ref<platform::physics::WheelCollider> wheel;
  /// Cabin-wheel turn per degree of steer angle.
  float multiplierValue = 2;

  void start() override;
  void update() override;

 private:
  platform::Vec3 origionalRotation;
};

}  // namespace game::vehicle
