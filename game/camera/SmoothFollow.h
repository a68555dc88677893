#pragma once
// A plain chase camera: `distance` behind and `height` above its target, turning toward the
// target's heading and easing to its height with damping, looking at the target.

#include "platform/core/Component.h"

namespace game::camera {

class SmoothFollow : public platform::Component {
 public:
  /// What is followed (scene).
  platform::ObjectRef target;
  /// Distance behind and height above the target, metres.
  float distance = 10;
  float height = 5;
  /// Height and heading follow rates, per second.
  float heightDamping = 2;
  float rotationDamping = 3;

  /// Places and turns the camera once the target has moved.
  void lateUpdate() override;
};

}  // namespace game::camera
