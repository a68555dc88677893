#include "game/traffic/TrafficPathNode.h"

#include "game/traffic/SceneRoot.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game::traffic {

namespace {

bool isLinkPair(const platform::SceneObject& a, const platform::SceneObject& b) {
  return (a.tag() == "Straight Path Node" && b.tag() == "Traffic Node") ||
         (a.tag() == "Traffic Node" && b.tag() == "Straight Path Node");
}

}  // namespace

void TrafficPathNode::onTriggerEnter(platform::physics::Collider& other) {
  platform::SceneObject& node = other.object();
  if (isLinkPair(object(), node) && !m_connectedNode) {
    // Only the side with the body links, so a touching pair links once, one way; the body was
    // there to make the touch heard and is not wanted afterwards.
    if (auto* body = getComponent<platform::physics::Rigidbody>()) {
      world().destroy(*body);
      m_connectedNode = platform::ObjectRef(&node);
    }
    return;
  }
  if (node.tag() == "Vehicle") vehicleInside(other);
}

void TrafficPathNode::onTriggerStay(platform::physics::Collider& other) {
  // Catches a car that was already inside when this node became its target.
  if (other.object().tag() == "Vehicle") vehicleInside(other);
}

void TrafficPathNode::vehicleInside(platform::physics::Collider& other) {
  auto* car = sceneRoot(other.object()).getComponent<TrafficVehicleScript>();
  if (car && car->m_pathNode.get() == this) SetVehicleOnNextNode(car);
}

void TrafficPathNode::SetVehicleOnNextNode(TrafficVehicleScript* vehicle) {
  if (!vehicle) return;
  // A decider without choices keeps whatever link it has rather than pick from nothing.
  if (object().name() == "Decider Node" && !m_possibleNodes.empty()) {
    const int k = world().random().rangeInt(0, static_cast<int>(m_possibleNodes.size()));
    m_connectedNode = m_possibleNodes[static_cast<size_t>(k)];
  }
  platform::SceneObject* next = m_connectedNode.get();
  TrafficPathNode* nextNode = next ? next->getComponent<TrafficPathNode>() : nullptr;
  if (nextNode) {
    vehicle->m_previousPathNode = vehicle->m_pathNode;
    vehicle->m_pathNode = nextNode;
  } else {
    vehicle->m_pathNode = nullptr;
  }
}

LIMO_COMPONENT(TrafficPathNode) {
  type.field("m_connectedNode", &TrafficPathNode::m_connectedNode)
      .field("m_possibleNodes", &TrafficPathNode::m_possibleNodes);
}

}  // namespace game::traffic
