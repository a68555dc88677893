#pragma once
// One wheel's inputs and outputs for one step of the wheel solver.

#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/detail/WheelState.h"

namespace platform::physics::detail {

struct WheelJob {
  // Set-up of the wheel.
  float radius = 0.5f, suspensionDistance = 0.3f;
  float spring = 0, damper = 0, targetPosition = 0.5f;
  float mass = 20;
  WheelFrictionCurve forward, sideways;
  float motorTorque = 0, brakeTorque = 0;
  /// Top of the travel (world), the wheel's up axis and its steered forward axis (unit).
  Vec3 top, up, steeredForward;
  // Ground under it: the ray's hit (distance from `top` along −up).
  bool hit = false;
  Vec3 point, normal;
  float distance = 0;
  /// Velocity of the ground at the point, m/s.
  Vec3 groundVelocity;
  Ref<Collider> groundCollider;
  /// Persistent state, read and written.
  WheelState* state = nullptr;
  // Out: the total impulse this wheel put into the chassis and where (the ground gets the
  // opposite).
  Vec3 impulse, impulsePoint;
};

}  // namespace platform::physics::detail
