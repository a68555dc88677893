#pragma once
// A free look with the mouse: turning about the own up axis, tilting up and down within
// [minimumY, maximumY], or both.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace game::camera {

class MouseLook : public platform::Component {
 public:
  /// Which mouse movement turns the object.
  enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

  RotationAxes axes = RotationAxes::MouseXAndY;
  /// Degrees per unit of the "Mouse X" / "Mouse Y" axis.
  float sensitivityX = 15;
  float sensitivityY = 15;
  /// Not used: the yaw is free.
  float minimumX = -360;
  float maximumX = 360;
  /// Tilt limits, degrees (up positive).
  float minimumY = -60;
  float maximumY = 60;

  /// A rigid body on the object stops turning by itself.
  void start() override;
  /// Turns by this frame's mouse.
  void update() override;

  /// Current tilt, degrees: for tests.
  float rotationY() const { return rotationY_; }

 private:
  float rotationY_ = 0;
};

std::string fieldExpected(MouseLook::RotationAxes*);
platform::Value toFieldValue(MouseLook::RotationAxes a);
bool fromFieldValue(MouseLook::RotationAxes& out, const platform::Value& v);

}  // namespace game::camera
