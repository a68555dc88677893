#pragma once
// Writes this wheel's skid marks into the scene's one skid-mark mesh: under the handbrake at
// speed, and whenever the tyre slides sideways hard.

#include "platform/core/Component.h"

namespace platform::physics {
class WheelCollider;
class Rigidbody;
struct WheelHit;
}  // namespace platform::physics

namespace game::vehicle {

class CarControl;
class InputManager;
class Skidmarks;

class WheelSkidmarks : public platform::Component {
 public:
  /// The car's controller, for its speed and skid threshold.
  platform::Ref<CarControl> carControl;
  /// Sideways slip above which the tyre leaves a continuous mark.
  float startSlipValue = 6.5f;
  /// The scene's skid-mark mesh; found at start.
  platform::Ref<Skidmarks> skidmarks;
  /// Index of this wheel's previous mark, -1 for none.
  int lastSkidmark = -1;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  /// Adds a mark for this wheel's contact with strength `wheelSlipAmount` (35 is full).
  void AddSkidMark(const platform::physics::WheelHit& hit, float wheelSlipAmount);

 private:
  platform::Ref<platform::physics::WheelCollider> wheel_col;
  platform::Ref<InputManager> inputManager;
  platform::Ref<platform::physics::Rigidbody> _rigidBody;
};

}  // namespace game::vehicle
