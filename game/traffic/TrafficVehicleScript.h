#pragma once
// A computer-driven traffic car on a kinematic body: while it has a target node and may move,
// it slides forward at moveSpeed, turns smoothly toward the target and spins its wheels. Lights
// and front sensors stop and release it with "StopVehicle"; the last message wins.

#include <vector>

#include "game/traffic/TrafficPathNode.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game::traffic {

class TrafficVehicleScript : public platform::Component {
 public:
  /// Current target node; empty = no target (the car stands for good).
  platform::Ref<TrafficPathNode> m_pathNode;
  /// The target before the current one.
  platform::Ref<TrafficPathNode> m_previousPathNode;
  /// Turn rate toward the target: fraction of the remaining turn per second (≥ 0).
  float rotationSpeed = 2.5f;
  /// Forward speed, metres per second (≥ 0).
  float moveSpeed = 6;
  /// Wheel objects spun about their own right axis while the car moves.
  std::vector<platform::ObjectRef> wheels;
  /// False while a light or a sensor holds the car.
  bool canMove = true;

  /// Message "StopVehicle": false stops the car, true lets it go.
  void StopVehicle(bool flag);

  void update() override;

 private:
  /// Horizontal offset from the car to its target, metres.
  platform::Vec3 targetPoint;
  /// Heading that faces the target.
  platform::Quat targetRotation;
};

}  // namespace game::traffic
