#pragma once
// Runs the wheels of a body inside the Bullet step: casts each wheel's suspension ray, hands
// the contacts to the wheel solver with the body's velocities predicted over the step, and puts
// the resulting impulses into the body (and the opposite into a dynamic ground body).

#include <vector>

class btCollisionObject;

#include "platform/physics/detail/WheelJob.h"
#include "platform/physics/detail/WheelSolver.h"

namespace platform::physics::detail {

class BulletWorld;
struct BodyRecord;

class WheelDriver {
 public:
  void run(BulletWorld& bullet, BodyRecord& body, float dt);

 private:
  WheelSolver solver_;
  std::vector<WheelJob> jobs_;
  std::vector<const btCollisionObject*> grounds_;
};

}  // namespace platform::physics::detail
