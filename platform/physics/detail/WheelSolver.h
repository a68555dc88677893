#pragma once
// The wheels of one body for one step, on a local copy of the body's motion:
//   suspension: spring toward the target travel plus a damper on the predicted compression
//     speed, a push only (≥ 0), along the wheel's up axis at the contact; a stop when the
//     ray finds the ground closer than the radius;
//   drive and brake: motor torque spins the tyre up; a brake able to stop it this step locks it
//     (the rest of its torque then caps the ground's pull on the tyre), else it slows it toward
//     zero without crossing;
//   tyre: Gauss–Seidel rows that bring the tyre's surface speed to the ground's and cancel the
//     sideways sliding, each capped by load · grip(slip), both scaled onto the friction ellipse.
// Grip follows the friction curves' holding grip, picked by the sliding left after the previous
// iteration (the previous step's at first), so a sliding tyre keeps sliding until the demand
// falls below its sliding grip. A kinematic body's wheels only measure.

#include <span>
#include <vector>

#include "platform/physics/detail/ChassisState.h"
#include "platform/physics/detail/WheelJob.h"

namespace platform::physics::detail {

class WheelSolver {
 public:
  /// Solves `jobs` against `chassis` (its velocities predicted with this step's forces) over
  /// `dt` seconds; writes each job's state and impulse.
  void solve(ChassisState& chassis, std::span<WheelJob> jobs, float dt, bool kinematic);

 private:
  struct Row {
    bool active = false;
    bool locked = false;
    float inertia = 1;
    float load = 0;
    float lockCap = 0;
    float penetration = 0;
    Vec3 f, s;
    float suspensionImpulse = 0;
    float lambdaN = 0, lambdaF = 0, lambdaS = 0;
    float capF = 0, capS = 0;
    float slipF = 0, slipS = 0;
  };
  void begin(ChassisState& ch, WheelJob& job, Row& row, float dt, bool kinematic);
  void iterate(ChassisState& ch, WheelJob& job, Row& row, float dt);
  void finish(ChassisState& ch, WheelJob& job, Row& row, float dt);

  std::vector<Row> rows_;
};

}  // namespace platform::physics::detail
