#pragma once
// A rigid body's share of the step: taking the component's values before it, drag and queued
// forces inside it (before Bullet integrates), and writing pose and velocities back after it.

#include "platform/core/Math.h"

namespace platform::physics::detail {

class BulletWorld;
struct BodyRecord;

class BodySync {
 public:
  /// Rebuilds the compound of solid children from the current transforms and re-adds the body.
  static void rebuildCompound(BulletWorld& bullet, BodyRecord& b);
  /// Mass and inertia from the component (none while kinematic).
  static void applyMass(BodyRecord& b);
  /// Takes new field values, kinematic poses and teleports before the step.
  static void before(BulletWorld& bullet, BodyRecord& b, Vec3 gravity);
  /// Drag and queued forces, inside the step before integration.
  static void applyDragAndForces(BodyRecord& b, float dt);
  /// Writes a dynamic body's pose into its transform and the velocities into the fields.
  static void after(BodyRecord& b);

 private:
  static void readd(BulletWorld& bullet, BodyRecord& b);
  static void switchKinematic(BulletWorld& bullet, BodyRecord& b);
};

}  // namespace platform::physics::detail
