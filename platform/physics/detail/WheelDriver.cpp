/*
 * Turns the wheels of one body into solver jobs, solves them together, then applies the results.
 * The solver works on a local chassis state, so the Bullet bodies stay untouched until the last
 * loop. Entry i of jobs_ and of grounds_ describes the same wheel, and both are refilled on each
 * run.
 */
#include "platform/physics/detail/WheelDriver.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderRecord.h"
#include "platform/physics/detail/RayQuery.h"

namespace platform::physics::detail {

void WheelDriver::run(BulletWorld& bullet, BodyRecord& b, float dt) {
  jobs_.clear();
  grounds_.clear();
  for (ColliderRecord* c : b.colliders) {
    if (!c->wheel || !c->inWorld) continue;
    WheelCollider& w = *c->wheel;
    const Transform& t = w.transform();
    const Quat q = t.rotation();
    WheelJob job;
    job.radius = w.radius;
    job.suspensionDistance = w.suspensionDistance;
    job.spring = w.suspensionSpring.spring;
    job.damper = w.suspensionSpring.damper;
    job.targetPosition = w.suspensionSpring.targetPosition;
    job.mass = w.mass;
    job.forward = w.forwardFriction;
    job.sideways = w.sidewaysFriction;
    job.motorTorque = w.motorTorque;
    job.brakeTorque = w.brakeTorque;
    job.top = t.position() + q * w.center;
    job.up = q * Vec3::up();
    // Steering turns forward in the wheel's own frame before q is applied, so the axis follows a
    // tilted chassis.
    job.steeredForward = q * (Quat::euler(0, w.steerAngle, 0) * Vec3::forward());
    // The solver writes through this pointer into the collider, which is how spin and slip last
    // between steps.
    job.state = &w.state();
    const float reach = std::max(w.suspensionDistance, 0.0f) + std::max(w.radius, 1e-3f);
    const btVector3 from = toBt(job.top);
    const RayQuery::Ground g =
        RayQuery::ground(bullet.world(), from, toBt(job.top - job.up * reach), b.body.get());
    if (g.hit) {
      job.hit = true;
      job.point = fromBt(g.point);
      job.normal = fromBt(g.normal);
      // Turns the ray fraction into metres: travel 0.3 and radius 0.5 give a reach of 0.8, so a
      // fraction of 0.75 is 0.6 from the top, which the solver reads as an extension of 0.1.
      job.distance = g.fraction * reach;
      job.groundCollider = Ref<Collider>(g.record->collider);
      if (const btRigidBody* gb = btRigidBody::upcast(g.object))
        job.groundVelocity = fromBt(gb->getVelocityInLocalPoint(g.point - gb->getCenterOfMassPosition()));
    }
    jobs_.push_back(job);
    // A miss still pushes a null, keeping the indices in step with jobs_.
    grounds_.push_back(g.hit ? g.object : nullptr);
  }
  if (jobs_.empty()) return;
  btRigidBody& body = *b.body;
  ChassisState ch;
  ch.invMass = body.getInvMass();
  const Mat3 inv = fromBt(body.getInvInertiaTensorWorld());
  const Vec3 af = fromBt(body.getAngularFactor());
  // Scaling the rows by the angular factor makes a locked axis (factor 0) gain no spin in the
  // solver either.
  ch.invInertia = {inv.r0 * af.x, inv.r1 * af.y, inv.r2 * af.z};
  ch.com = fromBt(body.getCenterOfMassPosition());
  // Velocities as this step's forces will leave them, before any contact.
  ch.v = fromBt(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * dt);
  ch.w = fromBt(body.getAngularVelocity()) + ch.invInertia * fromBt(body.getTotalTorque()) * dt;
  solver_.solve(ch, jobs_, dt, b.kinematic);
  if (b.kinematic) return;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    const WheelJob& j = jobs_[i];
    // A wheel that missed the ground has zero impulse, so this also keeps its null entry from
    // reaching upcast, which reads through the pointer.
    if (j.impulse.lengthSquared() == 0) continue;
    // Only impulses go back, not the velocities in ch: those already include forces that Bullet
    // integrates itself.
    body.applyImpulse(toBt(j.impulse), toBt(j.impulsePoint) - body.getCenterOfMassPosition());
    if (auto* gb = const_cast<btRigidBody*>(btRigidBody::upcast(grounds_[i]));
        gb && !gb->isStaticOrKinematicObject())
      gb->applyImpulse(toBt(-j.impulse), toBt(j.impulsePoint) - gb->getCenterOfMassPosition());
  }
}

}  // namespace platform::physics::detail
