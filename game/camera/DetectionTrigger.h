#pragma once
// A trigger volume that keeps what is inside it now: the smooth camera rig's bumper object in
// its collider mode asks whether anything not ignored is there. It makes sure its object has a
// collider of the kind asked for (adding one when missing) and marks it as a trigger.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class LoadContext;
}
namespace platform::physics {
class Collider;
}

namespace game::camera {

/// Kinds of collider.
enum class ColliderEnumType { Box, Capsule, Sphere, Wheel, Mesh };

class DetectionTrigger : public platform::Component {
 public:
  /// This object (taken at creation).
  platform::ObjectRef ourSceneObject;
  /// The trigger's collider.
  platform::Ref<platform::physics::Collider> ourCollider;
  /// The kind of collider used, and added when the object has none of that kind.
  ColliderEnumType colliderType = ColliderEnumType::Sphere;
  /// What is inside the volume now: object instance number → the object.
  std::map<int, platform::ObjectRef> ourColliders;
  /// Objects that do not trip it (nor do their children: an ignored car's body parts).
  std::vector<platform::ObjectRef> ourIgnores;
  /// Kept with the ignores; not consulted.
  std::vector<ColliderEnumType> ourIgnoreTypes;

  /// Takes its collider and makes it a trigger.
  void awake() override;
  /// Logs "<instance number> <name>" of the entering object and records it.
  void onTriggerEnter(platform::physics::Collider& other) override;
  /// Forgets the leaving object.
  void onTriggerExit(platform::physics::Collider& other) override;

  /// Something not ignored is inside.
  bool IsTripped() const;
  /// The collider of `colliderType` on this object, added when there is none. Only a box,
  /// capsule or sphere can be added (a wheel or a static mesh is no volume that moves with the
  /// object): otherwise logs the error "Trigger Item Has No Collider" and answers null.
  platform::physics::Collider* GetCollider();

  /// The number that names an object in `ourColliders` and in the log line.
  static int instanceNumber(const platform::SceneObject& o);
};

void loadField(ColliderEnumType& out, const nlohmann::json& j, platform::LoadContext& ctx);
std::string fieldExpected(ColliderEnumType*);

}  // namespace game::camera
