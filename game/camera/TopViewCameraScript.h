#pragma once
// The top view: straight down from `distance` above the car, turned with the car's yaw (and
// roll) so the car keeps its direction on screen while the world turns under it.

#include "platform/core/Component.h"

namespace game::camera {

class TopViewCameraScript : public platform::Component {
 public:
  /// Height above the target, metres.
  float distance = 10;
  /// What is looked down on (the car's "COM" marker).
  platform::ObjectRef target;

  /// Takes the car's "COM" marker as the target.
  void start() override;
  /// Remembers its own transform.
  void onEnable() override;
  /// Places and turns the camera.
  void lateUpdate() override;

 private:
  platform::Transform* m_transform = nullptr;
};

}  // namespace game::camera
