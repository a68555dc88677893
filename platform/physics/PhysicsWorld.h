#pragma once
// The physics of one World, on Bullet. PhysicsWorld::of(world) makes it on first use, adds it
// to the world's frame loop and keeps it until the world ends; colliders and rigid bodies find
// it there when they are enabled. Each fixed step (0.02 s) it, in order:
//   1 takes the components' values: new fields, kinematic poses from transforms, moved static
//     colliders, velocities written by game code;
//   2 runs one Bullet step; before Bullet integrates it applies drag, the forces added since
//     the last step and the wheels' suspension, drive, brake and tyre impulses;
//   3 writes dynamic bodies' poses into their transforms and their velocities into the fields;
//   4 calls onTriggerExit, onTriggerEnter, onTriggerStay, then onCollisionEnter, each in a
//     fixed order, on every component of both colliders' objects (and of their rigid bodies'
//     objects when those differ).
// Trigger calls need a rigid body on one side (kinematic counts) and come for trigger–collider
// and trigger–trigger pairs, never for two colliders of the same body. Collision calls come for
// solid pairs with at least one dynamic body when they start to touch. Ray casts skip triggers,
// wheels and the collider that contains the ray's origin. Nothing in a step reads the clock or
// iterates an unordered container, so the same inputs replay the same run bit for bit.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/RaycastHit.h"

namespace platform::physics {

class Collider;
class Rigidbody;
namespace detail {
class Simulation;
}

class PhysicsWorld : public WorldSystem {
 public:
  /// The physics world of `world`, made and added to its frame loop on the first call.
  static PhysicsWorld& of(World& world);

  /// A physics world for `world`; use of() rather than making one directly.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Gravity, m/s² (default (0, −9.81, 0)).
  Vec3 gravity() const;
  void setGravity(Vec3 g);

  /// First solid collider along the ray within `maxDistance` metres (direction need not be
  /// unit); false when nothing is hit.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               int layerMask = kAllLayers) const;
  /// Every solid collider along the ray, nearest first (one hit per collider).
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     int layerMask = kAllLayers) const;
  /// First solid collider on the segment from `from` to `to`.
  bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, int layerMask = kAllLayers) const;

  /// Fixed steps simulated so far.
  int64_t stepCount() const;
  /// A hash of every body's pose and velocities and every wheel's spin, for replay checks.
  uint64_t stateHash() const;

  /// One step of `dt` seconds (the World calls it after every fixedUpdate).
  void fixedStep(float dt) override;
  /// Takes the object's colliders and bodies (and those below it) out of the simulation.
  void objectDestroyed(SceneObject& object) override;

  // ----- used by the physics components -----
  /// Joins a collider (its onEnable); no effect if it takes part already.
  void addCollider(Collider& c);
  /// Ends its overlaps with exit calls and takes it out (its onDisable).
  void removeCollider(Collider& c);
  /// Joins a body and gathers the colliders below it (its onEnable).
  void addBody(Rigidbody& b);
  /// Takes a body out; its colliders join the next body above or become static.
  void removeBody(Rigidbody& b);
  /// World centre of mass and point velocity of a body (its current simulated state).
  Vec3 worldCenterOfMass(const Rigidbody& b) const;
  Vec3 pointVelocity(const Rigidbody& b, Vec3 worldPoint) const;
  /// Point-inside test against the collider's built shape.
  bool containsPoint(const Collider& c, Vec3 worldPoint) const;

 private:
  World& world_;
  std::unique_ptr<detail::Simulation> sim_;
};

}  // namespace platform::physics
