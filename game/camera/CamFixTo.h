#pragma once
// Gives the camera on its object a fixed field of view, and pins the object to the pose of
// `Pos` when one is set.

#include "platform/core/Component.h"

namespace game::camera {

class CamFixTo : public platform::Component {
 public:
  /// Field of view given to the camera on this object, degrees.
  float fieldOfView = 60;
  /// Object whose world position and rotation are copied after all frame updates; not set by
  /// the scenes (code only).
  platform::ObjectRef Pos;

  /// Both give the camera `fieldOfView`.
  void onEnable() override;
  void start() override;
  /// Takes the pose of `Pos` when it is set.
  void lateUpdate() override;

 private:
  void applyFieldOfView();
};

}  // namespace game::camera
