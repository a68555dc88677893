#pragma once
// A local copy of a rigid body's motion that the wheel solver pushes impulses into.

#include "platform/physics/detail/Mat3.h"

namespace platform::physics::detail {

struct ChassisState {
  /// 1 / mass, 1/kg (0: immovable).
  float invMass = 0;
  /// Inverse inertia in world axes, 1/(kg·m²).
  Mat3 invInertia = Mat3::zero();
  /// Centre of mass, world metres.
  Vec3 com;
  /// Linear velocity, m/s, and angular velocity, rad/s (world).
  Vec3 v, w;

  Vec3 velocityAt(Vec3 p) const { return v + cross(w, p - com); }
  void applyImpulse(Vec3 j, Vec3 p) {
    v += j * invMass;
    w += invInertia * cross(p - com, j);
  }
  /// Inverse effective mass for an impulse along unit `d` at `p`, 1/kg.
  float invMassAlong(Vec3 p, Vec3 d) const {
    Vec3 rn = cross(p - com, d);
    return invMass + dot(rn, invInertia * rn);
  }
};

}  // namespace platform::physics::detail
