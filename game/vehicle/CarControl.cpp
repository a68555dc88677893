/*
 * Drives a car by writing torques and angles to its wheel colliders each physics step, from input
 * fields filled in elsewhere. start() caches the body and audio source, places the centre of mass
 * and sets the brakes. fixedUpdate() then measures speed, steers, drives, brakes and switches the
 * skid sound; the order matters, because later steps read Speed and overwrite earlier brake
 * values. SteerAngle carries over between steps. Two shared flags in Constants suspend or end this
 * work, while the crash and game-over methods act on the same sounds and wheels.
 */
#include "game/vehicle/CarControl.h"

#include <cmath>
#include <string>

#include "game/state/Constants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace game::vehicle {

using game::state::Constants;
using platform::physics::WheelCollider;

namespace {
// This setter and the two below skip an empty wheel reference, so callers need not test each
// wheel.
void setMotor(CarControl::Wheel& w, float torque) {
  if (WheelCollider* c = w.get()) c->motorTorque = torque;
}
void setBrake(CarControl::Wheel& w, float torque) {
  if (WheelCollider* c = w.get()) c->brakeTorque = torque;
}
void setSteer(CarControl::Wheel& w, float angle) {
  if (WheelCollider* c = w.get()) c->steerAngle = angle;
}
platform::SceneObject* child(platform::SceneObject& o, const char* path) {
  platform::Transform* t = o.transform().find(path);
  return t ? &t->object() : nullptr;
}
}  // namespace

void CarControl::setBrakes(float front, float rear) {
  setBrake(Wheel_FL, front);
  setBrake(Wheel_FR, front);
  setBrake(Wheel_RL, rear);
  setBrake(Wheel_RR, rear);
}

void CarControl::start() {
  _audioSource = getComponent<platform::audio::AudioSource>();
  _rigidBody = getComponent<platform::physics::Rigidbody>();
  if (platform::physics::Rigidbody* body = _rigidBody.get()) {
    platform::SceneObject* com = COM.get();
    platform::Vec3 local = com ? com->transform().localPosition() : platform::Vec3{};
    // The marker's position is relative to its own parent, so it has to sit directly under the car
    // for this to fit. A height of -0.5 on a car scaled by 2 becomes -1; without a marker the
    // centre is the car's origin.
    body->centerOfMass = platform::scale(local, transform().localScale());
  }
  // The car stands still until the first throttle.
  setBrakes(100, 100);
}

void CarControl::fixedUpdate() {
  // Returning here leaves the last torques, angles and Speed standing, so the wheels keep acting
  // on them during slow motion.
  if (Constants::isSlowMotion) return;
  if (Constants::isGameOver) {
    // Only the front brakes are set; the rear ones keep what the last driving step gave them.
    setBrake(Wheel_FL, 100);
    setBrake(Wheel_FR, 100);
    return;
  }
  platform::physics::Rigidbody* body = _rigidBody.get();
  if (!body) return;
  float v = body->velocity.length();
  // Metres per second to km/h: 20 m/s gives 72 km/h, and a drag of 0.2 below. The length has no
  // sign, so later lines take the direction from motorInput.
  Speed = v * 3.6f;
  body->drag = v / 100.0f;

  // With the handbrake on, the angle chosen at the end of the previous step stays in force.
  // Otherwise exactly 60 km/h still gets the wide angle.
  if (!isHandBrakePressed) SteerAngle = Speed > 60 ? SteerAngleMin : SteerAngleMax;
  setSteer(Wheel_FL, steerValue * SteerAngle);
  setSteer(Wheel_FR, steerValue * SteerAngle);

  // Reverse throttle at 60 km/h forward is cut too, since 60 exceeds the default limit of 50;
  // slowing down is then left to the brake below.
  bool cut = (Speed > maxSpeed && motorInput > 0) || (Speed > maxReverseSpeed && motorInput < 0);
  float ratio = GearRatio.at(static_cast<size_t>(CurrentGear));  // checked non-zero at load
  // Each rear wheel gets the full result, not half: 600 N·m at half throttle with a ratio of 3
  // gives 100 per wheel.
  float drive = cut ? 0.0f : motorInput * EngineTorque / ratio;
  setMotor(Wheel_RL, drive);
  setMotor(Wheel_RR, drive);

  if (motorInput < 0) {
    WheelCollider* rr = Wheel_RR.get();
    // The right rear wheel stands for the whole car: while it still turns forward, reverse
    // throttle brakes. With zero throttle neither branch runs and the front brakes keep their last
    // value.
    float b = (rr && rr->rpm() > 0) ? 7000.0f : 0.0f;
    setBrakes(b, b);
  } else if (motorInput > 0) {
    setBrakes(0, 0);
  }

  float slip = 0;
  if (WheelCollider* rr = Wheel_RR.get()) {
    platform::physics::WheelHit hit;
    rr->getGroundHit(hit);
    slip = hit.sidewaysSlip;
  }
  if (platform::audio::AudioSource* skid = skidAudio.get()) {
    // Slip is signed, hence the absolute value. This switches the source's object, whereas
    // CarCrashed() disables the source itself, so the two do not undo each other.
    bool on = std::fabs(slip) > skidAtSlip || (isHandBrakePressed && Speed > skidAtSpeed);
    skid->object().setActive(on);
  }

  if (isHandBrakePressed) {
    // Comes after the throttle's brake settings so that the handbrake overrides them.
    setBrakes(brakeTorque, brakeTorque);
    // At high speed the default 15 widens to 20 for the next step; a lock of 35 stays as it is.
    if (SteerAngle < 35) SteerAngle = SteerAngleWhileBrake;
  } else {
    // Runs on each step without the handbrake, so the reversing brake of 7000 lasts on the front
    // wheels only.
    setBrake(Wheel_RL, 0);
    setBrake(Wheel_RR, 0);
    if (SteerAngle == SteerAngleWhileBrake) SteerAngle = 35;
  }
}

void CarControl::EnableSounds() {
  if (platform::SceneObject* sounds = child(object(), "Sounds")) sounds->setActive(true);
  // The fallback lookup covers a call made before start() has cached the body. Clearing
  // isKinematic lets physics move the car.
  if (platform::physics::Rigidbody* body =
          _rigidBody ? _rigidBody.get() : getComponent<platform::physics::Rigidbody>())
    body->isKinematic = false;
  startSequence(EngineSound());
}

platform::Sequence CarControl::EngineSound() {
  co_await platform::waitSeconds(2.3);
  // The child is looked up after the wait, so an engine object that is absent by then is simply
  // skipped.
  if (platform::SceneObject* engine = child(object(), "Sounds/Engine")) engine->setActive(true);
}

void CarControl::PlaySound() {
  if (platform::audio::AudioSource* source = _audioSource.get()) source->pitch = pitchVal;
  // Exact comparison works because pitchVal is only ever assigned these two literals.
  pitchVal = pitchVal == 1.2f ? 0.9f : 1.2f;
}

void CarControl::ShowLigths(float, float) {}

void CarControl::CarCrashed() {
  if (auto* skid = skidAudio.get()) skid->setEnabled(false);
  // Pausing rather than stopping keeps the playback position for unPause() in RecoverCar().
  if (auto* engine = engineAudio.get()) engine->pause();
  if (auto* hit = hitAudio.get()) hit->play();
}

void CarControl::RecoverCar() {
  if (auto* skid = skidAudio.get()) skid->setEnabled(true);
  if (auto* engine = engineAudio.get()) engine->unPause();
  if (platform::SceneObject* lights = blinkLights.get()) lights->setActive(false);
}

void CarControl::GameOver() {
  setMotor(Wheel_RL, 0);
  setMotor(Wheel_RR, 0);
  setSteer(Wheel_FL, 0);
  setSteer(Wheel_FR, 0);
  SteerAngle = 0;
  motorInput = steerValue = handbrakeValue = 0;
  isAcceleratorPressed = isReversePressed = isHandBrakePressed = false;
  if (platform::SceneObject* audio = child(object(), "Audio")) audio->setActive(false);
  // fixedUpdate() tests slow motion first, so the flag must be cleared for its game-over braking
  // to be reached. isGameOver itself is not set here.
  Constants::isSlowMotion = false;
  if (platform::SceneObject* skid = child(object(), "SkidAudio"))
    if (auto* source = skid->getComponent<platform::audio::AudioSource>()) source->stop();
}

namespace {
// Returns the first problem found, or an empty string when the car is usable.
std::string checkCar(const CarControl& c) {
  const std::pair<const char*, const CarControl::Wheel*> wheels[] = {{"Wheel_FL", &c.Wheel_FL},
                                                                     {"Wheel_FR", &c.Wheel_FR},
                                                                     {"Wheel_RL", &c.Wheel_RL},
                                                                     {"Wheel_RR", &c.Wheel_RR}};
  for (const auto& [name, w] : wheels)
    if (!*w) return std::string("field \"") + name + "\": no wheel collider";
  if (!c.COM) return "field \"COM\": no centre-of-mass marker";
  // The range test must come before the zero test, which indexes GearRatio with the same gear.
  if (c.CurrentGear < 0 || c.CurrentGear >= static_cast<int>(c.GearRatio.size()))
    return "field \"GearRatio\": no ratio for gear " + std::to_string(c.CurrentGear);
  if (c.GearRatio[static_cast<size_t>(c.CurrentGear)] == 0)
    return "field \"GearRatio\": the ratio of gear " + std::to_string(c.CurrentGear) + " is 0";
  return {};
}
}  // namespace

LIMO_COMPONENT(CarControl) {
  type.field("Wheel_FL", &CarControl::Wheel_FL)
      .field("Wheel_FR", &CarControl::Wheel_FR)
      .field("Wheel_RL", &CarControl::Wheel_RL)
      .field("Wheel_RR", &CarControl::Wheel_RR)
      .field("GearRatio", &CarControl::GearRatio)
      .field("CurrentGear", &CarControl::CurrentGear)
      .field("EngineTorque", &CarControl::EngineTorque)
      .field("SteerAngleMax", &CarControl::SteerAngleMax)
      .field("SteerAngleMin", &CarControl::SteerAngleMin)
      .field("SteerAngleWhileBrake", &CarControl::SteerAngleWhileBrake)
      .field("brakeTorque", &CarControl::brakeTorque)
      .field("COM", &CarControl::COM)
      .field("Speed", &CarControl::Speed)
      .field("maxSpeed", &CarControl::maxSpeed)
      .field("maxReverseSpeed", &CarControl::maxReverseSpeed)
      .field("skidAtSpeed", &CarControl::skidAtSpeed)
      .field("skidAtSlip", &CarControl::skidAtSlip)
      .field("engineAudio", &CarControl::engineAudio)
      .field("skidAudio", &CarControl::skidAudio)
      .field("hitAudio", &CarControl::hitAudio)
      .field("hornAudio", &CarControl::hornAudio)
      .field("gearShiftSound", &CarControl::gearShiftSound)
      .field("blinkLights", &CarControl::blinkLights)
      .field("motorInput", &CarControl::motorInput)
      .field("steerValue", &CarControl::steerValue)
      .field("handbrakeValue", &CarControl::handbrakeValue)
      .field("isAcceleratorPressed", &CarControl::isAcceleratorPressed)
      .field("isReversePressed", &CarControl::isReversePressed)
      .field("isHandBrakePressed", &CarControl::isHandBrakePressed)
      .field("isReverseGear", &CarControl::isReverseGear)
      .field("reverseWithGear", &CarControl::reverseWithGear)
      .field("SteerAngle", &CarControl::SteerAngle)
      .op("EnableSounds", &CarControl::EnableSounds)
      .op("PlaySound", &CarControl::PlaySound)
      .op("CarCrashed", &CarControl::CarCrashed)
      .op("RecoverCar", &CarControl::RecoverCar)
      .op("GameOver", &CarControl::GameOver)
      .check(checkCar);
}

}  // namespace game::vehicle
