/*
 * Runs a car from the keyboard once per frame, in a fixed order. Steering comes first and so uses
 * the speed measured in the previous frame; then speed and engine rpm are measured, the ignition
 * key is handled and a running engine drives the rear wheels. Gear changes follow, so a new gear
 * reaches rpm and torque only in the next frame. The handbrake comes after the drive step because
 * both write the wheels' brake torque and the later write stands.
 */
#include "game/vehicle/VehicleControl.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"

namespace game::vehicle {

using platform::physics::WheelCollider;

namespace {
// Null when the object is gone or has no AudioSource; callers test the result, so each sound is
// optional.
platform::audio::AudioSource* sourceOf(const platform::ObjectRef& o) {
  platform::SceneObject* s = o.get();
  return s ? s->getComponent<platform::audio::AudioSource>() : nullptr;
}
float rpmOf(const VehicleControl::Wheel& w) {
  WheelCollider* c = w.get();
  return c ? c->rpm() : 0.0f;
}
void drive(VehicleControl::Wheel& w, float motor, float brake) {
  if (WheelCollider* c = w.get()) c->motorTorque = motor, c->brakeTorque = brake;
}
void brake(VehicleControl::Wheel& w, float torque) {
  if (WheelCollider* c = w.get()) c->brakeTorque = torque;
}
void steer(VehicleControl::Wheel& w, float angle) {
  if (WheelCollider* c = w.get()) c->steerAngle = angle;
}
}  // namespace

// Gives 0 for a gear outside the list, an empty list included, which makes both engineRPM and
// torque 0.
float VehicleControl::ratio() const {
  if (currentGear < 0 || currentGear >= static_cast<int>(gearRatio.size())) return 0;
  return gearRatio[static_cast<size_t>(currentGear)];
}

void VehicleControl::start() {
  // The car's own "COM" first, so that two such cars in a scene do not share one.
  platform::Transform* own = transform().find("COM");
  COM = own ? &own->object() : world().find("COM");
  handBraked = false;
  auto* body = getComponent<platform::physics::Rigidbody>();
  if (body && COM)
    body->centerOfMass = platform::scale(COM->transform().localPosition(), transform().localScale());
}

void VehicleControl::update() {
  platform::input::Input& in = world().input();
  Steer();
  auto* body = getComponent<platform::physics::Rigidbody>();
  // Metres per second to km/h: 10 m/s gives 36. A length has no sign, so reversing also counts as
  // positive speed.
  currentSpeed = body ? body->velocity.length() * 3.6f : 0.0f;
  // Mean rpm of the rear wheels through the current gear: 300 and 320 at ratio 3 give 930. A
  // missing wheel counts as 0, and wheels rolling backwards give a negative value.
  engineRPM = (rpmOf(RL) + rpmOf(RR)) / 2 * ratio();
  if (in.getKeyDown("i")) ignition();

  platform::audio::AudioSource* idle = sourceOf(idleSound);
  if (engineIsOn) {
    // Must be set before Accelerate, which reads it: ratio 3 with bhp 200 gives 600.
    torque = ratio() * static_cast<float>(bhp);
    // Started when not already running: restarting it each frame would only buzz its first
    // few milliseconds.
    if (idle && !idle->isPlaying()) idle->play();
    Accelerate();
  } else {
    torque = 0;
    if (idle) idle->stop();
  }

  if (in.getKeyDown("m")) {
    isManual = true;
    ManualGears();
  } else if (in.getKeyDown("n")) {
    isManual = false;
    AutoGears();
  } else if (isManual) {
    ManualGears();
  } else {
    AutoGears();
  }

  // Accelerate may just have released the brakes, so this has to run after it. Only brake torque
  // is written; the motor torque set above stays.
  if (in.getAxisRaw("Jump") > 0) HandBrakes();

  if (platform::audio::AudioSource* skid = skidAudio.get()) {
    platform::physics::WheelHit hit;
    WheelCollider* rr = RR.get();
    bool sliding = rr && rr->getGroundHit(hit) && std::fabs(hit.sidewaysSlip) > 10;
    skid->setEnabled(sliding);
  }
}

// Each press moves one step: the first beeps and sets ignP1, the second stops the beep, plays the
// starter and turns the engine on, the third turns it off and clears both flags so that the next
// press beeps again.
void VehicleControl::ignition() {
  if (IgnP2) {
    engineIsOn = false;
    if (ignP1) ignP1 = IgnP2 = false;
  } else if (ignP1) {
    IgnP2 = true;
    if (auto* beep = sourceOf(IgnBeep)) beep->stop();
    if (auto* starter = sourceOf(IgnMain)) starter->play();
    engineIsOn = true;
  } else {
    ignP1 = true;
    if (auto* beep = sourceOf(IgnBeep)) beep->play();
    torque = 0;
  }
}

void VehicleControl::Steer() {
  // Examples: 13 degrees at 0 km/h, 8 at 50, just over 3 shortly before 100, then a constant 2.
  // The switch at 100 keeps the falling line from reaching zero and reversing the steering.
  SteerAngle = currentSpeed < 100 ? 13 - currentSpeed / 10 : 2;
  float h = world().input().getAxis("Horizontal");
  steer(FL, SteerAngle * h);
  steer(FR, SteerAngle * h);
}

void VehicleControl::Accelerate() {
  float v = world().input().getAxis("Vertical");
  float bt = static_cast<float>(brakeTorque);
  // Failing any of these limits does more than cut the drive: the else branch also puts full brake
  // torque on the rear wheels, so over-revving in a low gear slows the car until a shift or lower
  // rpm.
  if (currentSpeed < static_cast<float>(maxSpeed) && currentSpeed > static_cast<float>(maxRevSpeed) &&
      engineRPM <= gearUpRPM) {
    drive(RL, torque * v, 0);
    drive(RR, torque * v, 0);
  } else {
    drive(RL, 0, bt);
    drive(RR, 0, bt);
  }
  // Pulling back brakes the front wheels only while the engine speed is positive, that is, while
  // rolling forward. At zero or below, the same input is left to drive the car backwards.
  float front = engineRPM > 0 && v < 0 ? bt : 0;
  brake(FL, front);
  brake(FR, front);
  if (auto* turbo = sourceOf(turboSound)) {
    // A gear-up speed of 0 would divide by zero; the whistle then idles at its lowest.
    float load = gearUpRPM != 0 ? std::fabs(engineRPM / gearUpRPM) : 0.0f;
    // Pitch runs from 0.5 at rest to a cap of 2, reached at 1.5 times gearUpRPM; 3000 rpm against
    // 6000 gives 1.
    turbo->pitch = std::min(load + 0.5f, 2.0f);
  }
}

void VehicleControl::ManualGears() {
  platform::input::Input& in = world().input();
  int last = static_cast<int>(gearRatio.size()) - 1;
  if (currentGear >= 0 && currentGear <= last) {
    if (in.getKeyDown("a"))
      currentGear = std::min(currentGear + 1, last);
    else if (in.getKeyDown("z"))
      currentGear -= 1;
  }
  // Shifting down from first gear gives -1, which is brought back to 0 here.
  if (currentGear == -1) currentGear = 0;
}

void VehicleControl::AutoGears() {
  float rl = rpmOf(RL);
  int n = static_cast<int>(gearRatio.size());
  // Takes the lowest gear that would bring the engine under gearUpRPM at the present wheel speed.
  // With ratios 4, 2.5 and 1.5, a limit of 5000 and the wheel at 1500 rpm, the candidates are 6000
  // and then 3750, so index 1 is chosen. If no gear fits, the current one stays.
  if (engineRPM >= gearUpRPM) {
    for (int i = 0; i < n; ++i)
      if (rl * gearRatio[static_cast<size_t>(i)] < gearUpRPM) {
        currentGear = i;
        break;
      }
  }
  // The mirror search runs from the top gear down and takes the highest one that keeps the engine
  // above gearDownRPM. With the same ratios, a limit of 2000 and the wheel at 1000 rpm, 1500 fails
  // and 2500 passes, so index 1 is chosen.
  if (engineRPM <= gearDownRPM) {
    for (int i = n - 1; i >= 0; --i)
      if (gearDownRPM < rl * gearRatio[static_cast<size_t>(i)]) {
        currentGear = i;
        break;
      }
  }
}

void VehicleControl::HandBrakes() {
  float bt = static_cast<float>(brakeTorque);
  for (Wheel* w : {&FL, &FR, &RL, &RR}) brake(*w, bt);
}

void VehicleControl::BrakeLights() {
  // The light groups are scene decoration on this car; only the inputs are read.
  platform::input::Input& in = world().input();
  (void)in.getAxis("Vertical");
  (void)in.getAxisRaw("Jump");
}

LIMO_COMPONENT(VehicleControl) {
  type.field("bhp", &VehicleControl::bhp)
      .field("brakeTorque", &VehicleControl::brakeTorque)
      .field("gearRatio", &VehicleControl::gearRatio)
      .field("IgnBeep", &VehicleControl::IgnBeep)
      .field("IgnMain", &VehicleControl::IgnMain)
      .field("idleSound", &VehicleControl::idleSound)
      .field("turboSound", &VehicleControl::turboSound)
      .field("FL", &VehicleControl::FL)
      .field("FR", &VehicleControl::FR)
      .field("RL", &VehicleControl::RL)
      .field("RR", &VehicleControl::RR)
      .field("maxSpeed", &VehicleControl::maxSpeed)
      .field("maxRevSpeed", &VehicleControl::maxRevSpeed)
      .field("BrakeLgts", &VehicleControl::BrakeLgts)
      .field("RevLgts", &VehicleControl::RevLgts)
      .field("isManual", &VehicleControl::isManual)
      .field("gearUpRPM", &VehicleControl::gearUpRPM)
      .field("gearDownRPM", &VehicleControl::gearDownRPM)
      .field("handBraked", &VehicleControl::handBraked)
      .field("BacFire_Sound", &VehicleControl::BacFire_Sound)
      .field("skidAudio", &VehicleControl::skidAudio)
      .field("torque", &VehicleControl::torque)
      .field("currentGear", &VehicleControl::currentGear)
      .field("ignP1", &VehicleControl::ignP1)
      .field("IgnP2", &VehicleControl::IgnP2)
      .field("currentSpeed", &VehicleControl::currentSpeed)
      .field("SteerAngle", &VehicleControl::SteerAngle)
      .field("engineIsOn", &VehicleControl::engineIsOn)
      .field("engineRPM", &VehicleControl::engineRPM)
      .op("Steer", &VehicleControl::Steer)
      .op("Accelerate", &VehicleControl::Accelerate)
      .op("ManualGears", &VehicleControl::ManualGears)
      .op("AutoGears", &VehicleControl::AutoGears)
      .op("HandBrakes", &VehicleControl::HandBrakes)
      .op("BrakeLights", &VehicleControl::BrakeLights);
}

}  // namespace game::vehicle
