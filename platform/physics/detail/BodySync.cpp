/*
 * Carries a rigid body's state across one physics step: before() pushes changed fields and poses
 * into Bullet, applyDragAndForces() spends the queued forces inside the step, and after() copies
 * the result back. BodyRecord keeps the values last applied or written, so before() can tell a
 * write by game code from its own echo. Kinematic switches and compound rebuilds both end in
 * readd(), because Bullet takes the collision group when a body is added.
 */
#include "platform/physics/detail/BodySync.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderRecord.h"
#include "platform/physics/detail/CollisionGroups.h"

namespace platform::physics::detail {

namespace {

// A kinematic body that jumps farther than this in one step is placed, not moved: it gets no
// velocity from the jump (metres).
constexpr float kTeleportDistance = 5;

// Bullet puts a body's origin at its centre of mass, so object poses are multiplied by this offset
// going in and by its inverse coming out. With centerOfMass (0, -0.5, 0), an unrotated object at y
// = 2 has its Bullet body at y = 1.5.
btTransform comOffset(const BodyRecord& b) {
  return btTransform(btQuaternion::getIdentity(), toBt(b.centerOfMass));
}

btTransform poseOf(const Transform& t, const BodyRecord& b) {
  return poseToBt(t.position(), t.rotation()) * comOffset(b);
}

}  // namespace

void BodySync::rebuildCompound(BulletWorld& bullet, BodyRecord& b) {
  btDiscreteDynamicsWorld& w = bullet.world();
  if (b.inWorld) w.removeRigidBody(b.body.get());
  b.inWorld = false;
  const Transform& t = b.rb->transform();
  b.centerOfMass = b.rb->centerOfMass;
  const btTransform bodyPose = poseOf(t, b);
  const btTransform toBody = bodyPose.inverse();
  auto compound = std::make_unique<btCompoundShape>();
  b.children.clear();
  for (ColliderRecord* c : b.colliders) {
    if (c->role != ColliderRecord::Role::Child || !c->btShape) continue;
    const Transform& ct = c->collider->transform();
    const btTransform world = poseToBt(ct.position(), ct.rotation()) * c->offset;
    // Must equal the collider's place in children: ContactTracker::recordAt turns a contact's
    // child index back into a collider through that list.
    c->childIndex = static_cast<int>(b.children.size());
    compound->addChildShape(toBody * world, c->btShape.get());
    b.children.push_back(c);
    c->watch = PoseWatch();
    c->watch.changed(ct, &t);
  }
  // The body has to point at the new compound before the next line frees the old one.
  b.body->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  b.body->setWorldTransform(bodyPose);
  b.body->setInterpolationWorldTransform(bodyPose);
  b.hasWrittenPose = false;
  applyMass(b);
  b.shapesDirty = false;
  readd(bullet, b);
}

void BodySync::readd(BulletWorld& bullet, BodyRecord& b) {
  btDiscreteDynamicsWorld& w = bullet.world();
  if (b.inWorld) w.removeRigidBody(b.body.get());
  const int group = b.kinematic ? kKinematicSolid : kDynamicSolid;
  w.addRigidBody(b.body.get(), group, b.children.empty() ? 0 : collisionMask(group));
  // Has to follow addRigidBody, which puts a body of zero mass (a kinematic one) to sleep; Bullet
  // derives no velocity for a sleeping kinematic body.
  b.body->forceActivationState(DISABLE_DEACTIVATION);
  b.inWorld = true;
}

void BodySync::applyMass(BodyRecord& b) {
  const float mass = std::max(b.rb->mass, 1e-6f);
  // Keeps the raw field, not the clamped mass: with a mass of 0 the clamped 1e-6 would differ from
  // the field in before() and be reapplied every step.
  b.mass = b.rb->mass;
  btVector3 inertia(mass / 6, mass / 6, mass / 6);
  if (!b.children.empty()) b.compound->calculateLocalInertia(mass, inertia);
  // Bullet reads an inertia of 0 as an axis that cannot turn, so a very thin shape gets a floor:
  // 0.1 for 1000 kg.
  for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], mass * 1e-4f);
  if (b.kinematic)
    b.body->setMassProps(0, btVector3(0, 0, 0));
  else
    b.body->setMassProps(mass, inertia);
  b.body->updateInertiaTensor();
}

// Velocities and forces that game code set before the switch are dropped. Mass comes before
// readd(), since Bullet treats a zero-mass body differently when adding it.
void BodySync::switchKinematic(BulletWorld& bullet, BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  b.kinematic = rb.isKinematic;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Either way the body starts from rest where it stands.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  rb.velocity = rb.angularVelocity = Vec3{};
  b.writtenVelocity = b.writtenAngularVelocity = Vec3{};
  rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = Vec3{};
  rb.pendingVelocityChange_ = rb.pendingAngularVelocityChange_ = Vec3{};
  applyMass(b);
  const btTransform pose = poseOf(rb.transform(), b);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  readd(bullet, b);
}

void BodySync::before(BulletWorld& bullet, BodyRecord& b, Vec3 gravity) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (rb.isKinematic != b.kinematic) switchKinematic(bullet, b);
  if (rb.mass != b.mass) applyMass(b);
  if (!(rb.centerOfMass == b.centerOfMass)) rebuildCompound(bullet, b);
  const int constraints = rb.constraints | (rb.freezeRotation ? kFreezeRotation : 0);
  if (constraints != b.constraints) {
    b.constraints = constraints;
    auto free = [&](int bit) { return (constraints & bit) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
    body.setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
  }
  // Stays below the switch and the rebuild: adding a dynamic body to the world overwrites its
  // gravity with the world's.
  body.setGravity(rb.useGravity && !b.kinematic ? toBt(gravity) : btVector3(0, 0, 0));
  const Transform& t = rb.transform();
  if (b.kinematic) {
    const Vec3 p = rb.hasMovePosition_ ? rb.movePosition_ : t.position();
    const Quat q = rb.hasMoveRotation_ ? rb.moveRotation_ : t.rotation();
    const btTransform target = poseToBt(p, q) * comOffset(b);
    const btVector3 jump = target.getOrigin() - body.getWorldTransform().getOrigin();
    body.setWorldTransform(target);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms: 0.1 m in a 0.02 s step gives 5 m/s. Closing the gap after a 6 m jump gives zero.
    // The move requests stay set, as after() still needs them.
    if (jump.length() > kTeleportDistance) body.setInterpolationWorldTransform(target);
  } else {
    Vec3 p = t.position();
    Quat q = t.rotation();
    bool moved = !b.hasWrittenPose || !(p == b.writtenPosition) || !(q == b.writtenRotation);
    if (rb.hasMovePosition_) {
      p = rb.movePosition_;
      moved = true;
    }
    if (rb.hasMoveRotation_) {
      q = rb.moveRotation_;
      moved = true;
    }
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    if (moved) {
      const btTransform target = poseToBt(p, q) * comOffset(b);
      body.setWorldTransform(target);
      body.setInterpolationWorldTransform(target);
    }
    if (!(rb.velocity == b.writtenVelocity)) body.setLinearVelocity(toBt(rb.velocity));
    if (!(rb.angularVelocity == b.writtenAngularVelocity)) body.setAngularVelocity(toBt(rb.angularVelocity));
  }
  b.preStepVelocity = fromBt(body.getLinearVelocity());
}

void BodySync::applyDragAndForces(BodyRecord& b, float dt) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (!b.kinematic) {
    // Clamped so that strong drag stops the body instead of reversing it: at dt 0.02, drag 2 keeps
    // 0.96 of the velocity and drag 60 keeps 0, not -0.2.
    const float keep = std::max(0.0f, 1 - rb.drag * dt);
    const float keepAngular = std::max(0.0f, 1 - rb.angularDrag * dt);
    // Setting a velocity bypasses the freeze factors, so they are multiplied in here; the force
    // and impulse calls below apply them themselves.
    body.setLinearVelocity(body.getLinearVelocity() * keep +
                           toBt(rb.pendingVelocityChange_) * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * keepAngular +
                            toBt(rb.pendingAngularVelocityChange_) * body.getAngularFactor());
    body.applyCentralForce(toBt(rb.pendingForce_));
    body.applyTorque(toBt(rb.pendingTorque_));
    body.applyCentralImpulse(toBt(rb.pendingImpulse_));
    body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
  }
  rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = Vec3{};
  rb.pendingVelocityChange_ = rb.pendingAngularVelocityChange_ = Vec3{};
}

void BodySync::after(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  Transform& t = rb.transform();
  if (!b.kinematic) {
    const btTransform pose = body.getWorldTransform() * comOffset(b).inverse();
    t.setPosition(fromBt(pose.getOrigin()));
    t.setRotation(fromBt(pose.getRotation()));
    // Read back from the transform rather than taken from Bullet, because before() compares
    // exactly and any rounding in the transform would look like a move by game code.
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.hasWrittenPose = true;
  } else {
    if (rb.hasMovePosition_) t.setPosition(rb.movePosition_);
    if (rb.hasMoveRotation_) t.setRotation(rb.moveRotation_);
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  }
  // For a kinematic body these are the velocities Bullet derived from its motion.
  rb.velocity = fromBt(body.getLinearVelocity());
  rb.angularVelocity = fromBt(body.getAngularVelocity());
  b.writtenVelocity = rb.velocity;
  b.writtenAngularVelocity = rb.angularVelocity;
}

}  // namespace platform::physics::detail
