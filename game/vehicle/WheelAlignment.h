#pragma once
// A visual wheel: rides on its wheel collider's suspension, spins and steers with it, and puffs tyre smoke
// when the tyre slides (or the handbrake is pulled at speed).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::physics {
class WheelCollider;
}
namespace platform::render {
class ParticleEmitter;
}

namespace game::vehicle {

class CarControl;
class InputManager;

class WheelAlignment : public platform::Component {
 public:
  /// The car's controller, for its skid thresholds.
  platform::Ref<CarControl> carControl;
  /// The physics wheel this visual wheel follows.
  platform::Ref<platform::physics::WheelCollider> CorrespondingCollider;
  /// Tyre-smoke emitter; no smoke when absent.
  platform::ObjectRef SlipEmitter;
  float radius = 0.34f;
  /// Freeze the visual wheel while the handbrake is held.
  bool stopOnHandBrake = false;
  /// Offset of the visual wheel from its collider's wheel centre, in the car's frame.
  platform::Vec3 posOffset;

  void awake() override;
  void start() override;
  void update() override;
  /// Does nothing.
  void CalcSkidSmoke() {}

 private:
  float RotationValue = 0;
  float Speed = 0;
  platform::Vec3 lastSkidPos;
  float slipVeloThreshold = 4;
  platform::Ref<platform::render::ParticleEmitter> skidSmoke;
  platform::Ref<InputManager> inputManager;
};

}  // namespace game::vehicle
