#include "platform/physics/detail/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::physics::detail {

namespace {

constexpr int kIterations = 10;
// Share of a stop's penetration removed per step.
constexpr float kStopBias = 0.2f;
constexpr float kTwoPi = 2 * kPi;
// Fastest tyre surface speed, m/s: a wheel spinning free (in the air, or unloaded under full
// torque) stops speeding up there instead of running away.
constexpr float kMaxSurfaceSpeed = 150;

float towardZero(float value, float amount) {
  if (std::fabs(value) <= amount) return 0;
  return value > 0 ? value - amount : value + amount;
}

Vec3 planeDirection(Vec3 d, Vec3 n, Vec3 fallback) {
  Vec3 t = d - n * dot(d, n);
  if (t.lengthSquared() < 1e-8f) t = fallback - n * dot(fallback, n);
  return t.normalized();
}

}  // namespace

void WheelSolver::solve(ChassisState& ch, std::span<WheelJob> jobs, float dt, bool kinematic) {
  rows_.assign(jobs.size(), Row{});
  for (size_t i = 0; i < jobs.size(); ++i) begin(ch, jobs[i], rows_[i], dt, kinematic);
  if (!kinematic) {
    for (int it = 0; it < kIterations; ++it)
      for (size_t i = 0; i < jobs.size(); ++i)
        if (rows_[i].active) iterate(ch, jobs[i], rows_[i], dt);
  }
  for (size_t i = 0; i < jobs.size(); ++i) finish(ch, jobs[i], rows_[i], dt);
}

void WheelSolver::begin(ChassisState& ch, WheelJob& job, Row& row, float dt, bool kinematic) {
  WheelState& st = *job.state;
  const float r = std::max(job.radius, 1e-3f);
  const float travel = std::max(job.suspensionDistance, 0.0f);
  row.inertia = std::max(0.5f * job.mass * r * r, 1e-4f);
  job.impulse = {};
  job.impulsePoint = job.point;
  st.grounded = job.hit;
  if (!job.hit) {
    // In the air the tyre only answers to its own torques.
    st.extension = travel;
    if (!kinematic) {
      st.omega += job.motorTorque * dt / row.inertia;
      st.omega = towardZero(st.omega, std::max(job.brakeTorque, 0.0f) * dt / row.inertia);
    }
    st.hit = {};
    st.slipF = st.slipS = 0;
    return;
  }
  const Vec3 n = job.normal;
  const Vec3 p = job.point;
  st.extension = std::clamp(job.distance - r, 0.0f, travel);
  const float compression = travel - st.extension;
  row.penetration = std::max(0.0f, r - job.distance);
  row.f = planeDirection(job.steeredForward, n, cross(job.up, n));
  row.s = cross(n, row.f).normalized();
  const Vec3 vp = ch.velocityAt(p) - job.groundVelocity;
  const float springForce =
      job.spring * (compression - (1 - std::clamp(job.targetPosition, 0.0f, 1.0f)) * travel);
  if (kinematic) {
    // Measure only: the tyre rolls with the ground, nothing is pushed.
    row.load = std::max(springForce, 0.0f);
    st.omega = dot(vp, row.f) / r;
    return;
  }
  // Suspension, with the damper kept from reversing the compression speed within the step.
  const float compressionSpeed = -dot(vp, job.up);
  const float kUp = ch.invMassAlong(p, job.up);
  const float stopImpulse = kUp > 0 ? std::fabs(compressionSpeed) / kUp : 0;
  const float damp = std::clamp(job.damper * compressionSpeed * dt, -stopImpulse, stopImpulse);
  row.suspensionImpulse = std::max(0.0f, springForce * dt + damp);
  ch.applyImpulse(job.up * row.suspensionImpulse, p);
  row.load = row.suspensionImpulse / dt;
  // Drive and brake.
  const float brakeImpulse = std::max(job.brakeTorque, 0.0f) * dt;
  float omega = st.omega + job.motorTorque * dt / row.inertia;
  if (brakeImpulse > 0 && brakeImpulse >= row.inertia * std::fabs(omega)) {
    row.locked = true;
    row.lockCap = (brakeImpulse - row.inertia * std::fabs(omega)) / r;
    omega = 0;
  } else {
    omega = towardZero(omega, brakeImpulse / row.inertia);
    row.lockCap = std::numeric_limits<float>::infinity();
  }
  st.omega = omega;
  row.slipF = st.slipF;
  row.slipS = st.slipS;
  row.active = true;
}

void WheelSolver::iterate(ChassisState& ch, WheelJob& job, Row& row, float dt) {
  WheelState& st = *job.state;
  const Vec3 p = job.point;
  const Vec3 n = job.normal;
  const float r = std::max(job.radius, 1e-3f);
  // Stop: the ground closer than the radius pushes back like a contact.
  if (row.penetration > 0) {
    const float kN = ch.invMassAlong(p, n);
    if (kN > 0) {
      const float vn = dot(ch.velocityAt(p) - job.groundVelocity, n);
      const float bias = kStopBias * row.penetration / dt;
      const float next = std::max(0.0f, row.lambdaN + (bias - vn) / kN);
      ch.applyImpulse(n * (next - row.lambdaN), p);
      row.lambdaN = next;
    }
  }
  const float load = row.load + row.lambdaN / dt;
  const float slip = std::sqrt(row.slipF * row.slipF + row.slipS * row.slipS);
  row.capF = load * dt * job.forward.holdingGrip(slip);
  row.capS = load * dt * job.sideways.holdingGrip(slip);
  // Both rows as one block: the impulses that would stop the patch sliding across and along
  // the tyre (bringing ω·r and the ground speed together), scaled together onto the friction
  // ellipse, so a sliding tyre pushes against its sliding direction.
  const Vec3 vp0 = ch.velocityAt(p) - job.groundVelocity;
  const float kS = ch.invMassAlong(p, row.s);
  const float kChassisF = ch.invMassAlong(p, row.f);
  const float kF = row.locked ? kChassisF : kChassisF + r * r / row.inertia;
  const float us = dot(vp0, row.s);
  const float uf = dot(vp0, row.f) - (row.locked ? 0 : st.omega * r);
  float ns = kS > 0 ? row.lambdaS - us / kS : row.lambdaS;
  float nf = kF > 0 ? row.lambdaF - uf / kF : row.lambdaF;
  if (row.locked) nf = std::clamp(nf, -row.lockCap, row.lockCap);
  if (row.capS <= 0) ns = 0;
  if (row.capF <= 0) nf = 0;
  if (row.capF > 0 && row.capS > 0) {
    const float qf = nf / row.capF, qs = ns / row.capS;
    const float q = qf * qf + qs * qs;
    if (q > 1) {
      const float scaleBy = 1 / std::sqrt(q);
      nf *= scaleBy;
      ns *= scaleBy;
    }
  }
  ch.applyImpulse(row.f * (nf - row.lambdaF) + row.s * (ns - row.lambdaS), p);
  if (!row.locked) st.omega -= (nf - row.lambdaF) * r / row.inertia;
  row.lambdaF = nf;
  row.lambdaS = ns;
  const Vec3 vp = ch.velocityAt(p) - job.groundVelocity;
  row.slipF = dot(vp, row.f) - (row.locked ? 0 : st.omega * r);
  row.slipS = dot(vp, row.s);
}

void WheelSolver::finish(ChassisState& ch, WheelJob& job, Row& row, float dt) {
  WheelState& st = *job.state;
  const float r = std::max(job.radius, 1e-3f);
  if (job.hit) {
    if (row.active && row.locked && row.lockCap < row.capF &&
        std::fabs(row.lambdaF) >= row.lockCap * 0.9999f) {
      // The brake let go: the tyre rolls on with the brake dragging.
      const Vec3 vp = ch.velocityAt(job.point) - job.groundVelocity;
      st.omega = dot(vp, row.f) / r;
      row.slipF = 0;
    }
    st.hit.point = job.point;
    st.hit.normal = job.normal;
    st.hit.forwardDir = row.f;
    st.hit.sidewaysDir = row.s;
    st.hit.force = row.load + row.lambdaN / dt;
    st.hit.forwardSlip = row.slipF;
    st.hit.sidewaysSlip = row.slipS;
    st.hit.collider = job.groundCollider;
    st.slipF = row.slipF;
    st.slipS = row.slipS;
    job.impulse =
        job.up * row.suspensionImpulse + job.normal * row.lambdaN + row.f * row.lambdaF + row.s * row.lambdaS;
    job.impulsePoint = job.point;
  }
  const float maxOmega = kMaxSurfaceSpeed / r;
  st.omega = std::clamp(st.omega, -maxOmega, maxOmega);
  st.spin = std::fmod(st.spin + st.omega * dt, kTwoPi);
  if (st.spin < 0) st.spin += kTwoPi;
}

}  // namespace platform::physics::detail
