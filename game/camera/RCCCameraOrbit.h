#pragma once
// A mouse-orbit camera: the mouse turns it round its target at `distance`. It moves only when
// a target is set; the camera manager disables it with every view change.

#include "platform/core/Component.h"

namespace game::camera {

class RCCCameraOrbit : public platform::Component {
 public:
  /// Orbit centre; nothing in the game assigns it.
  platform::ObjectRef target;
  /// Orbit radius, metres.
  float distance = 10;
  /// Yaw and pitch speed, degrees per unit of the "Mouse X" / "Mouse Y" axis, times 50.
  float xSpeed = 250;
  float ySpeed = 120;
  /// Pitch limits, degrees.
  float yMinLimit = -20;
  float yMaxLimit = 80;
  /// Current yaw and pitch, degrees.
  float x = 0;
  float y = 0;

  /// Starts from the camera's own yaw and pitch; a rigid body on it stops turning.
  void start() override;
  /// Orbits by the mouse movement of this frame.
  void lateUpdate() override;

  /// Folds one turn out of `angle` (below −360 or above 360), then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);
};

}  // namespace game::camera
