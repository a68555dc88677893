#pragma once
// Keeps the smooth camera rig out of whatever stands behind its target. In the ray-cast mode a
// ray goes back from a point on the target (`offset`, in the target's space) along the target's
// backward direction, `distanceCheck` long; when it meets something other than the target the
// camera goes to that point's x and z, its height easing from newCameraHeight above the hit
// toward the wanted height. The collider mode asks a trigger volume ("Bumper", made on first
// use) just behind the target instead.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/camera/DetectionTrigger.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class LoadContext;
class Transform;
}  // namespace platform

namespace game::camera {

/// How the bumper looks for obstacles.
enum class CollisionType { None, Raycast, Collider };

class CameraBumper {
 public:
  /// The last ray hit.
  platform::physics::RaycastHit hit;
  /// Not used.
  bool isColliderHit = false;
  /// The trigger's object "Bumper" (collider mode), made on first use.
  platform::ObjectRef ourBumper;
  /// The trigger on it, added on first use.
  platform::Ref<DetectionTrigger> ourDetectionTrigger;
  CollisionType collisionType = CollisionType::Raycast;
  /// Length of the ray, metres.
  float distanceCheck = 2.5f;
  /// Height of the camera above the hit point, metres.
  float newCameraHeight = 1;
  /// Where the ray starts (or the volume sits, less one metre of the target's forward), in the
  /// target's space.
  platform::Vec3 offset;
  /// Objects the trigger does not count (the rig adds its camera and its target).
  std::vector<platform::ObjectRef> ourIgnores;
  /// Handed to the trigger with the ignores.
  std::vector<ColliderEnumType> ourIgnoreTypes;

  /// Whether something stands behind `argTarget` (see the modes above).
  bool IsBumperHit(platform::Transform& argTarget, platform::Transform& argCamera);
  /// `argWantedPosition`, or, when the bumper is hit, (hit x, height from hit y +
  /// newCameraHeight toward the wanted y by `argT`, hit z).
  platform::Vec3 UpdatePosition(platform::Transform& argTarget, platform::Transform& argCamera,
                                platform::Vec3 argWantedPosition, float argT);

  /// Adds `o` to the ignores (once); removes it.
  void ignore(const platform::ObjectRef& o);
  void unignore(const platform::ObjectRef& o);

 private:
  DetectionTrigger* trigger(platform::Transform& argTarget);
};

void loadField(CollisionType& out, const nlohmann::json& j, platform::LoadContext& ctx);
std::string fieldExpected(CollisionType*);
/// Scene files give one as {"collisionType": "Raycast", "distanceCheck": 8, "newCameraHeight": 1,
/// "offset": [0, 1, -3.4], "ourIgnores": [...], "ourIgnoreTypes": [...]} (keys optional).
void loadField(CameraBumper& out, const nlohmann::json& j, platform::LoadContext& ctx);
inline std::string fieldExpected(CameraBumper*) {
  return "camera bumper {collisionType, distanceCheck, newCameraHeight, offset, ourIgnores, ourIgnoreTypes}";
}

}  // namespace game::camera
