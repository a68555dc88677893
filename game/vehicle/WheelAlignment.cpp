/*
 * Each frame moves the visual wheel to its collider's pose, measures the car's speed, puffs smoke
 * if the tyre slides, and last turns the wheel by its spin and steer angles. The lookups in awake
 * and start supply the handbrake state and the smoke emitter.
 */
#include "game/vehicle/WheelAlignment.h"

#include <cmath>

#include "game/vehicle/CarControl.h"
#include "game/vehicle/InputManager.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"

namespace game::vehicle {

void WheelAlignment::awake() {
  if (platform::SceneObject* o = world().find("InputManager")) inputManager = o->getComponent<InputManager>();
}

void WheelAlignment::start() {
  if (platform::SceneObject* e = SlipEmitter.get())
    skidSmoke = e->getComponent<platform::render::ParticleEmitter>();
}

void WheelAlignment::update() {
  platform::physics::WheelCollider* wheel = CorrespondingCollider.get();
  if (!wheel) return;
  platform::physics::WheelHit hit;
  wheel->getGroundHit(hit);
  platform::Transform& root = object().transform();
  // The wheel sits where its collider's suspension holds it, so the tyre stays on the ground
  // as the springs work; posOffset nudges it in the car's frame.
  platform::Vec3 centre;
  platform::Quat pose;
  wheel->getWorldPose(centre, pose);
  root.setPosition(centre + wheel->transform().rotation() * posOffset);
  // The Rigidbody is looked for on the topmost ancestor, since this wheel is only a part of the
  // car. Without one there, Speed keeps its last value.
  platform::Transform* top = &root;
  while (top->parent()) top = top->parent();
  if (auto* body = top->object().getComponent<platform::physics::Rigidbody>())
    Speed = body->velocity.length() * 3.6f;

  InputManager* input = inputManager.get();
  bool handbrake = input && input->IsHandBrakePressed();
  CarControl* car = carControl.get();
  platform::SceneObject* emitterObject = SlipEmitter.get();
  if (car && emitterObject) {
    bool sliding = std::fabs(hit.sidewaysSlip) > car->skidAtSlip || (handbrake && Speed > car->skidAtSpeed);
    // One particle per quarter unit of contact travel, so the smoke follows distance rather than
    // frame rate and does not pile up on one spot.
    if (sliding && platform::distance(hit.point, lastSkidPos) > 0.25f) {
      lastSkidPos = hit.point;
      emitterObject->transform().setPosition(root.position() - root.up() * (0.5f * wheel->radius));
      if (auto* smoke = skidSmoke.get()) smoke->emit(1);
    }
  }
  // Position and smoke are already done, so a held wheel still follows the suspension. Spin and
  // steering freeze, and RotationValue resumes from the same angle on release.
  if (handbrake && stopOnHandBrake) return;
  // Spin is about x and steering about y, on top of the collider's rotation. One rpm is 6 degrees
  // per second, so 600 rpm over 0.02 s adds 72 degrees, shown in the next frame.
  root.setRotation(wheel->transform().rotation() *
                   platform::Quat::euler(RotationValue, wheel->steerAngle, 0));
  // Kept within one turn, so a long drive does not wear away the float's precision.
  RotationValue = std::fmod(RotationValue + wheel->rpm() * 6 * world().time().deltaTime(), 360.0f);
}

LIMO_COMPONENT(WheelAlignment) {
  type.field("carControl", &WheelAlignment::carControl)
      .field("CorrespondingCollider", &WheelAlignment::CorrespondingCollider)
      .field("SlipEmitter", &WheelAlignment::SlipEmitter)
      .field("radius", &WheelAlignment::radius)
      .field("stopOnHandBrake", &WheelAlignment::stopOnHandBrake)
      .field("posOffset", &WheelAlignment::posOffset)
      .op("CalcSkidSmoke", &WheelAlignment::CalcSkidSmoke);
}

}  // namespace game::vehicle
