#pragma once
// Couples the suspension of one axle's two wheels: the more one side is compressed than the
// other, the harder the bar pushes the body back level.

#include "platform/core/Component.h"

namespace platform::physics {
class WheelCollider;
class Rigidbody;
}  // namespace platform::physics

namespace game::vehicle {

class AntiRollBar : public platform::Component {
 public:
  /// The axle's left and right wheel colliders.
  platform::Ref<platform::physics::WheelCollider> WheelL;
  platform::Ref<platform::physics::WheelCollider> WheelR;
  /// Spring rate of the bar, newtons per unit of travel difference.
  float AntiRoll = 5000;

  void fixedUpdate() override;
};

}  // namespace game::vehicle
