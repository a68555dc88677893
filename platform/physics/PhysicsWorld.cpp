/*
 * Gives a World its physics by standing between the components and the simulation that does the
 * work. The world owns the instance, reached through of(), and drives it through fixedStep and
 * objectDestroyed; components add and remove themselves and ask about their current state here.
 * Casts are turned into start and end points before they are passed on.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <typeindex>

#include "platform/physics/detail/Simulation.h"

namespace platform::physics {

namespace {
// Longest ray the casts follow, metres.
constexpr float kMaxRay = 1e5f;
}  // namespace

// The system is looked up by type, and the factory makes that same type, which is what makes the
// downcast valid.
PhysicsWorld& PhysicsWorld::of(World& world) {
  return static_cast<PhysicsWorld&>(
      world.ownedSystem(typeid(PhysicsWorld), [&world] { return std::make_unique<PhysicsWorld>(world); }));
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), sim_(std::make_unique<detail::Simulation>(world)) {}

// Defined here because destroying the unique_ptr needs the complete Simulation type, which the
// header only declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return sim_->gravity(); }
void PhysicsWorld::setGravity(Vec3 g) { sim_->setGravity(g); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           int layerMask) const {
  // A negative distance becomes 0 and an infinite one 100000 m, so the ray's end point stays
  // finite.
  const float d = std::clamp(maxDistance, 0.0f, kMaxRay);
  return sim_->raycast(origin, origin + direction.normalized() * d, layerMask, hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 int layerMask) const {
  const float d = std::clamp(maxDistance, 0.0f, kMaxRay);
  return sim_->raycastAll(origin, origin + direction.normalized() * d, layerMask);
}

// Both ends are used as given, without the length limit of the ray casts.
bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RaycastHit& hit, int layerMask) const {
  return sim_->raycast(from, to, layerMask, hit);
}

int64_t PhysicsWorld::stepCount() const { return sim_->steps(); }
uint64_t PhysicsWorld::stateHash() const { return sim_->stateHash(); }

void PhysicsWorld::fixedStep(float dt) { sim_->step(dt); }
void PhysicsWorld::objectDestroyed(SceneObject& object) { sim_->objectDestroyed(object); }

void PhysicsWorld::addCollider(Collider& c) { sim_->addCollider(c); }
void PhysicsWorld::removeCollider(Collider& c) { sim_->removeCollider(c); }
void PhysicsWorld::addBody(Rigidbody& b) { sim_->addBody(b); }
void PhysicsWorld::removeBody(Rigidbody& b) { sim_->removeBody(b); }

Vec3 PhysicsWorld::worldCenterOfMass(const Rigidbody& b) const { return sim_->worldCenterOfMass(b); }
Vec3 PhysicsWorld::pointVelocity(const Rigidbody& b, Vec3 p) const { return sim_->pointVelocity(b, p); }
bool PhysicsWorld::containsPoint(const Collider& c, Vec3 p) const { return sim_->containsPoint(c, p); }

}  // namespace platform::physics
