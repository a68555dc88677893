#pragma once
// The on-screen steering wheel: a picture the player grabs and turns. Dragging round its
// centre turns it (up to ±maximumSteeringAngle degrees; a finger within 20 pixels of the
// centre does not turn it), a released wheel springs back to the centre, and every frame the
// angle goes to the driver input as a steering value and to the steering wheel in the car.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::ui {
class Graphic;
class RectTransform;
struct PointerEvent;
}  // namespace platform::ui

namespace game::vehicle {

class SteeringWheel : public platform::Component {
 public:
  /// The wheel picture that is touched and turned.
  platform::Ref<platform::ui::Graphic> UI_Element;
  /// The picture's rectangle, taken from UI_Element at start.
  platform::Ref<platform::ui::RectTransform> rectT;
  /// The picture's centre, screen pixels.
  platform::Vec2 centerPoint{};
  /// How far the picture turns each way, degrees.
  float maximumSteeringAngle = 200;
  /// Return speed of a released wheel, degrees per second.
  float wheelReleasedSpeed = 200;
  /// Clamp of the cabin steering wheel, degrees.
  float vehicleMaxSteerAngle = 0;
  /// Cabin steering-wheel turn per degree of wheel angle.
  float multiplierValue = 2;
  /// Current angle, degrees, positive = right.
  float wheelAngle = 0;
  /// Pointer angle at the previous press or drag, degrees (0 … 180).
  float wheelPrevAngle = 0;
  /// A finger holds the wheel.
  bool wheelBeingHeld = false;
  /// The object "InputManager", found at start.
  platform::ObjectRef inputManager;
  /// The object "Steer" (the steering wheel inside the car model), found at start.
  platform::ObjectRef steeringWheel;

  void start() override;
  void update() override;

  /// Angle as a fraction of the maximum, −1 … 1 (0 when the maximum is not positive).
  float GetClampedValue() const;
  /// Angle, degrees.
  float GetAngle() const { return wheelAngle; }
  /// Pointer down on the picture.
  void PressEvent(const platform::ui::PointerEvent& eventData);
  /// Pointer moved while it holds the picture.
  void DragEvent(const platform::ui::PointerEvent& eventData);
  /// Pointer lifted: a last drag, then the wheel is free.
  void ReleaseEvent(const platform::ui::PointerEvent& eventData);
  /// Recomputes centerPoint from the picture's screen corners.
  void UpdateRect();

 private:
  float pointerAngle(platform::Vec2 p) const;
};

}  // namespace game::vehicle
