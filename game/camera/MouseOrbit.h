#pragma once
// A mouse-orbit camera with zoom: the mouse turns it round its target (yaw faster the farther
// out it is), the scroll wheel moves it in and out within [distanceMin, distanceMax], and
// something between the target and the camera pulls it in.

#include "platform/core/Component.h"

namespace platform::physics {
class Rigidbody;
}

namespace game::camera {

class MouseOrbit : public platform::Component {
 public:
  /// Orbit centre (scene).
  platform::ObjectRef target;
  /// Orbit radius, metres.
  float distance = 5;
  /// Yaw and pitch speed, degrees per unit of the "Mouse X" / "Mouse Y" axis, times 50.
  float xSpeed = 120;
  float ySpeed = 120;
  /// Pitch limits, degrees.
  float yMinLimit = -20;
  float yMaxLimit = 80;
  /// Zoom limits, metres.
  float distanceMin = 0.5f;
  float distanceMax = 15;

  /// Starts from the camera's own yaw and pitch; a rigid body on it stops turning.
  void start() override;
  /// Orbits and zooms by this frame's mouse.
  void lateUpdate() override;

  /// Current yaw and pitch, degrees: for tests.
  float yaw() const { return x_; }
  float pitch() const { return y_; }

 private:
  platform::Ref<platform::physics::Rigidbody> rbody_;
  float x_ = 0;
  float y_ = 0;
};

}  // namespace game::camera
