#include "game/camera/CameraBumper.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/RecordField.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EnumField.h"

namespace game::camera {

namespace {

constexpr std::array<std::string_view, 3> kCollisionNames = {"None", "Raycast", "Collider"};

// A hit on the target, on one of its parts or on the body it rides with is the target itself.
bool isTarget(const platform::physics::RaycastHit& h, const platform::Transform& target) {
  const platform::Transform* t = h.transform();
  if (!t) return false;
  if (t->isChildOf(target)) return true;
  const platform::physics::Rigidbody* body = h.collider->attachedRigidbody();
  return body && &body->transform() == &target;
}

}  // namespace

bool CameraBumper::IsBumperHit(platform::Transform& argTarget, platform::Transform&) {
  switch (collisionType) {
    case CollisionType::Raycast: {
      platform::Vec3 from = argTarget.transformPoint(offset);
      auto& physics = platform::physics::PhysicsWorld::of(argTarget.object().world());
      // The nearest hit that is not the target: a ray that starts in the car's own bodywork
      // still sees the wall behind it.
      for (const platform::physics::RaycastHit& h :
           physics.raycastAll(from, -argTarget.forward(), distanceCheck)) {
        if (isTarget(h, argTarget)) continue;
        hit = h;
        return true;
      }
      return false;
    }
    case CollisionType::Collider: {
      DetectionTrigger* t = trigger(argTarget);
      if (!t) return false;
      t->transform().setPosition(argTarget.position() + offset - argTarget.forward());
      t->ourIgnores = ourIgnores;
      t->ourIgnoreTypes = ourIgnoreTypes;
      if (!t->IsTripped()) return false;
      // No ray here: the volume's own place, just behind the target, is where the camera goes.
      hit = {};
      hit.point = t->transform().position();
      return true;
    }
    case CollisionType::None:
      break;
  }
  return false;
}

platform::Vec3 CameraBumper::UpdatePosition(platform::Transform& argTarget, platform::Transform& argCamera,
                                            platform::Vec3 argWantedPosition, float argT) {
  if (!IsBumperHit(argTarget, argCamera)) return argWantedPosition;
  float y = platform::lerp(hit.point.y + newCameraHeight, argWantedPosition.y, std::clamp(argT, 0.0f, 1.0f));
  return {hit.point.x, y, hit.point.z};
}

DetectionTrigger* CameraBumper::trigger(platform::Transform& argTarget) {
  if (DetectionTrigger* t = ourDetectionTrigger.get()) return t;
  platform::World& world = argTarget.object().world();
  platform::SceneObject* bumper = ourBumper.get();
  if (!bumper) {
    bumper = &world.createObject("Bumper");
    // Buildings are static colliders, and a trigger only hears of them with a body on its own
    // side: the volume rides on a kinematic one that nothing pushes.
    auto& body = bumper->addComponent<platform::physics::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    ourBumper = bumper;
  }
  DetectionTrigger* t = bumper->getComponent<DetectionTrigger>();
  if (!t) t = &bumper->addComponent<DetectionTrigger>();
  ourDetectionTrigger = t;
  return t;
}

void CameraBumper::ignore(const platform::ObjectRef& o) {
  if (!o) return;
  if (std::find(ourIgnores.begin(), ourIgnores.end(), o) == ourIgnores.end()) ourIgnores.push_back(o);
}

void CameraBumper::unignore(const platform::ObjectRef& o) {
  ourIgnores.erase(std::remove(ourIgnores.begin(), ourIgnores.end(), o), ourIgnores.end());
}

std::string fieldExpected(CollisionType*) {
  return "collision type, " + platform::ui::enumExpected(kCollisionNames);
}

void loadField(CollisionType& out, const nlohmann::json& j, platform::LoadContext&) {
  out = static_cast<CollisionType>(platform::ui::loadEnumField(j, kCollisionNames));
}

void loadField(CameraBumper& out, const nlohmann::json& j, platform::LoadContext& ctx) {
  platform::loadRecord(j, "camera bumper",
                       {{"collisionType", out.collisionType},
                        {"distanceCheck", out.distanceCheck},
                        {"newCameraHeight", out.newCameraHeight},
                        {"offset", out.offset},
                        {"ourIgnores", out.ourIgnores},
                        {"ourIgnoreTypes", out.ourIgnoreTypes}},
                       ctx);
}

}  // namespace game::camera
