#pragma once
// One node of the traffic path network. A traffic car that targets this node and reaches its
// trigger volume is handed the next node ("Decider Node": a random one of m_possibleNodes).
// At scene start a node that carries a temporary rigid body links itself to the node it
// touches ("Straight Path Node" with "Traffic Node") and drops the body.

#include <vector>

#include "platform/core/Component.h"

namespace game::traffic {

class TrafficVehicleScript;

class TrafficPathNode : public platform::Component {
 public:
  /// The next node of the path; empty at the end of an open path.
  platform::ObjectRef m_connectedNode;
  /// The choices of a node named "Decider Node", one taken at random at every arrival.
  std::vector<platform::ObjectRef> m_possibleNodes;

  /// Gives `vehicle` its next target (or none: it stops for good); null does nothing.
  void SetVehicleOnNextNode(TrafficVehicleScript* vehicle);

  void onTriggerEnter(platform::physics::Collider& other) override;
  void onTriggerStay(platform::physics::Collider& other) override;

 private:
  /// A car whose collider is in the volume: moved on if it targets this node.
  void vehicleInside(platform::physics::Collider& other);
};

}  // namespace game::traffic
