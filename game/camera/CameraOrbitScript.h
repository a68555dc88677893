#pragma once
// The touch-orbit view: swipes on the screen above its bottom fifth (where the pedals are)
// circle the camera round its target; every finger in that area adds its movement.

#include "platform/core/Component.h"
#include "platform/input/Touch.h"
#include "platform/ui/Rect.h"

namespace game::camera {

class CameraOrbitScript : public platform::Component {
 public:
  /// Yaw degrees per pixel of horizontal swipe, times 50.
  float xspeed = 0;
  /// Pitch degrees per pixel of vertical swipe, times 50.
  float yspeed = 0;
  /// Pitch limits, degrees.
  float yMin = 10;
  float yMax = 80;
  /// Orbit radius, metres.
  float distance = 10;
  /// Orbit centre: the car's "COM" marker, then the car itself once the manager shows this view.
  platform::ObjectRef target;

  /// Takes the car's "COM" marker as the target.
  void start() override;
  /// Reads the swipes and places the camera.
  void update() override;

  /// Folds one turn out of `angle` (below −360 or above 360), then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  /// Current yaw and pitch, degrees.
  float yaw() const { return x; }
  float pitch() const { return y; }

 private:
  float x = 35;
  float y = 25;
  platform::input::Touch touch;
  platform::ui::Rect margin;
};

}  // namespace game::camera
