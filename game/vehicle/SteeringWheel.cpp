/*
 * Lets the player turn an on-screen steering wheel by dragging around its centre, and feeds the
 * result to the input manager. start() hooks pointer listeners to the wheel picture; press, drag
 * and release then add up a signed angle in wheelAngle, where positive is clockwise. update() lets
 * a released wheel run back to the centre, then turns the picture, sends the angle as a fraction
 * of its maximum, and turns the scene object "Steer" to match.
 */
#include "game/vehicle/SteeringWheel.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game::vehicle {

namespace {
// Near the centre the pointer's angle swings wildly; it does not turn the wheel there.
constexpr float kDeadCentrePixels = 20;

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

// Both scene objects are looked up before the early return, so update() can still drive them when
// there is no picture to touch.
void SteeringWheel::start() {
  platform::World& w = world();
  inputManager = w.find("InputManager");
  steeringWheel = w.find("Steer");
  if (!inputManager) platform::logWarning("SteeringWheel: no \"InputManager\" object");
  platform::ui::Graphic* picture = UI_Element.get();
  if (!picture) {
    platform::logWarning("SteeringWheel on \"{}\": no UI_Element; the wheel cannot be touched",
                         object().path());
    return;
  }
  platform::SceneObject& pictureObject = picture->object();
  rectT = pictureObject.getComponent<platform::ui::RectTransform>();

  auto* trigger = pictureObject.getComponent<platform::ui::EventTrigger>();
  if (!trigger) trigger = &pictureObject.addComponent<platform::ui::EventTrigger>();
  using platform::ui::PointerEvent;
  using platform::ui::PointerEventType;
  // The listeners hold references and not a bare this, and each tests its reference before calling
  // in, so an event that arrives after this component has gone is dropped.
  platform::Ref<platform::Component> self(this);
  platform::Ref<SteeringWheel> me(this);
  trigger->addListener(
      PointerEventType::PointerDown,
      [me](const PointerEvent& e) {
        if (me) me->PressEvent(e);
      },
      self);
  trigger->addListener(
      PointerEventType::Drag,
      [me](const PointerEvent& e) {
        if (me) me->DragEvent(e);
      },
      self);
  trigger->addListener(
      PointerEventType::PointerUp,
      [me](const PointerEvent& e) {
        if (me) me->ReleaseEvent(e);
      },
      self);
  UpdateRect();
}

// DragEvent() limits the angle, so the result lies in -1 … 1: 50 degrees of a maximum of 200 gives
// 0.25. A maximum of 0 or less gives 0 and avoids the division.
float SteeringWheel::GetClampedValue() const {
  return maximumSteeringAngle > 0 ? wheelAngle / maximumSteeringAngle : 0.0f;
}

// Takes the midpoint of two opposite corners in screen pixels: (100, 50) and (300, 250) give (200,
// 150). Without a picture the old centre stays.
void SteeringWheel::UpdateRect() {
  platform::ui::Graphic* picture = UI_Element.get();
  if (!picture) return;
  const auto corners = world().ui().screenCorners(picture->object());
  const platform::Vec2 c0 = corners[0];  // bottom left
  const platform::Vec2 c2 = corners[2];  // top right
  const float w = c2.x - c0.x;
  const float h = c2.y - c0.y;
  centerPoint = {c0.x + w / 2, c2.y - h / 2};
}

// Gives 0 … 180 degrees, the same on both sides: offsets (30, 0) and (-30, 0) both give 90, and
// DragEvent() has to tell them apart. A pointer on the centre itself gives 0 to avoid dividing by
// zero. The clamp matters because rounding could push the ratio just past 1, where acos returns
// NaN.
float SteeringWheel::pointerAngle(platform::Vec2 p) const {
  const platform::Vec2 d = p - centerPoint;
  const float len = d.length();
  if (len < 1e-6f) return 0;
  // Unsigned angle from straight up (0, 1).
  const float c = clampf(d.y / len, -1, 1);
  return std::acos(c) * platform::kRadToDeg;
}

void SteeringWheel::PressEvent(const platform::ui::PointerEvent& eventData) {
  // The window may have changed size (or the layout come up) since start: the wheel turns
  // about where it is drawn now.
  UpdateRect();
  wheelBeingHeld = true;
  // Only the starting angle is recorded, after the centre is up to date, so taking hold of the
  // wheel anywhere does not make it jump.
  wheelPrevAngle = pointerAngle(eventData.position);
}

// Adds up small changes, so the wheel can turn past 180 degrees if the maximum allows. Moving down
// on the right from 90 to 100 adds 10; moving up on the left from 100 to 90 also adds 10, as both
// are clockwise.
void SteeringWheel::DragEvent(const platform::ui::PointerEvent& eventData) {
  const platform::Vec2 p = eventData.position;
  const float a = pointerAngle(p);
  if ((p - centerPoint).length() > kDeadCentrePixels) {
    // The angle is unsigned, so its change means opposite turns on the two halves.
    if (p.x > centerPoint.x) {
      wheelAngle += a - wheelPrevAngle;
    } else {
      wheelAngle -= a - wheelPrevAngle;
    }
  }
  wheelAngle = clampf(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  // Updated even in the dead centre and at the end stop. Leaving the centre therefore causes no
  // jump, and turning back from the stop takes effect at once.
  wheelPrevAngle = a;
}

// The last movement is counted before the hold ends, so the run back starts from the final pointer
// position.
void SteeringWheel::ReleaseEvent(const platform::ui::PointerEvent& eventData) {
  DragEvent(eventData);
  wheelBeingHeld = false;
}

void SteeringWheel::update() {
  if (!wheelBeingHeld && std::fabs(wheelAngle) > 1e-5f) {
    const float d = wheelReleasedSpeed * world().time().deltaTime();
    // A step larger than the remaining angle ends at exactly 0 and does not swing past it. With
    // steps of 6 degrees, 15 goes to 9, 3 and then 0.
    if (std::fabs(d) > std::fabs(wheelAngle)) {
      wheelAngle = 0;
    } else if (wheelAngle > 0) {
      wheelAngle -= d;
    } else {
      wheelAngle += d;
    }
  }
  if (platform::ui::Graphic* picture = UI_Element.get())
    picture->transform().setLocalEulerAngles({0, 0, -wheelAngle});
  // Sent every frame, also at rest, so the input manager gets the run back to 0 as well as the
  // drag.
  if (platform::SceneObject* im = inputManager.get())
    platform::sendMessage(*im, "SetSteerValue", GetClampedValue());
  if (platform::SceneObject* steer = steeringWheel.get()) {
    platform::Transform& t = steer->transform();
    const platform::Vec3 e = t.localEulerAngles();
    // The limit is applied before the multiplier: an angle of 90 with a limit of 40 and a
    // multiplier of 2 gives 80. The x and y angles are kept as they were.
    const float z = clampf(wheelAngle, -vehicleMaxSteerAngle, vehicleMaxSteerAngle) * multiplierValue;
    t.setLocalEulerAngles({e.x, e.y, z});
  }
}

LIMO_COMPONENT(SteeringWheel) {
  // The pointer handlers are not registered as operations; they are reached through the listeners
  // added in start().
  type.field("UI_Element", &SteeringWheel::UI_Element)
      .field("rectT", &SteeringWheel::rectT)
      .field("centerPoint", &SteeringWheel::centerPoint)
      .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
      .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
      .field("vehicleMaxSteerAngle", &SteeringWheel::vehicleMaxSteerAngle)
      .field("multiplierValue", &SteeringWheel::multiplierValue)
      .field("wheelAngle", &SteeringWheel::wheelAngle)
      .field("wheelPrevAngle", &SteeringWheel::wheelPrevAngle)
      .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld)
      .field("inputManager", &SteeringWheel::inputManager)
      .field("steeringWheel", &SteeringWheel::steeringWheel)
      .op("GetClampedValue", &SteeringWheel::GetClampedValue)
      .op("GetAngle", &SteeringWheel::GetAngle);
}

}  // namespace game::vehicle
