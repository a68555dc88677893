/*
 * Keeps a record of the objects inside a trigger volume and answers whether one of them counts.
 * awake secures a collider of the configured kind and flags it as a trigger; the enter and exit
 * calls then add and remove entries in ourColliders. IsTripped reads that map against the ignore
 * list and changes nothing.
 */
#include "game/camera/DetectionTrigger.h"

#include <array>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/EnumField.h"

namespace game::camera {

namespace {

// The order must match ColliderEnumType, because loadField casts the looked-up value straight to
// the enum: "Wheel" stands at index 3, as Wheel does in the enum.
constexpr std::array<std::string_view, 5> kColliderNames = {"Box", "Capsule", "Sphere", "Wheel", "Mesh"};

platform::physics::Collider* colliderOfType(platform::SceneObject& o, ColliderEnumType type) {
  namespace ph = platform::physics;
  switch (type) {
    case ColliderEnumType::Box:
      return o.getComponent<ph::BoxCollider>();
    case ColliderEnumType::Capsule:
      return o.getComponent<ph::CapsuleCollider>();
    case ColliderEnumType::Sphere:
      return o.getComponent<ph::SphereCollider>();
    case ColliderEnumType::Wheel:
      return o.getComponent<ph::WheelCollider>();
    case ColliderEnumType::Mesh:
      return o.getComponent<ph::MeshCollider>();
  }
  return nullptr;
}

// Null for a wheel or mesh tells GetCollider that this kind must already be on the object.
platform::physics::Collider* addVolume(platform::SceneObject& o, ColliderEnumType type) {
  namespace ph = platform::physics;
  switch (type) {
    case ColliderEnumType::Box:
      return &o.addComponent<ph::BoxCollider>();
    case ColliderEnumType::Capsule:
      return &o.addComponent<ph::CapsuleCollider>();
    case ColliderEnumType::Sphere:
      return &o.addComponent<ph::SphereCollider>();
    case ColliderEnumType::Wheel:
    case ColliderEnumType::Mesh:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

int DetectionTrigger::instanceNumber(const platform::SceneObject& o) {
  return static_cast<int>(o.slotId().index);
}

// If no collider can be had, GetCollider has logged the error and there is nothing to flag.
void DetectionTrigger::awake() {
  ourSceneObject = &object();
  if (platform::physics::Collider* c = GetCollider()) c->isTrigger = true;
}

// An existing collider of the kind is preferred, so calling again does not add a second one.
// ourCollider is written only on success, and the trigger flag is set by awake, not here.
platform::physics::Collider* DetectionTrigger::GetCollider() {
  platform::physics::Collider* c = colliderOfType(object(), colliderType);
  if (!c) c = addVolume(object(), colliderType);
  if (!c) {
    platform::logError("Trigger Item Has No Collider");
    return nullptr;
  }
  ourCollider = c;
  return c;
}

void DetectionTrigger::onTriggerEnter(platform::physics::Collider& other) {
  platform::SceneObject& o = other.object();
  int number = instanceNumber(o);
  platform::logInfo("{} {}", number, o.name());
  // Keyed by object, not by collider, so an object entering with several colliders has a single
  // entry.
  ourColliders[number] = &o;
}

void DetectionTrigger::onTriggerExit(platform::physics::Collider& other) {
  ourColliders.erase(instanceNumber(other.object()));
}

// True at the first object that no ignore entry covers. With a body part of an ignored car and a
// wall inside, the part is passed over and the wall trips it; with the part alone, or nothing
// inside, the answer is false. Ignore entries whose object is gone are skipped.
bool DetectionTrigger::IsTripped() const {
  for (const auto& [number, ref] : ourColliders) {
    const platform::SceneObject* inside = ref.get();
    if (!inside) continue;  // gone without an exit call: nothing is there
    bool ignored = false;
    for (const platform::ObjectRef& ig : ourIgnores) {
      if (const platform::SceneObject* o = ig.get(); o && inside->transform().isChildOf(o->transform())) {
        ignored = true;
        break;
      }
    }
    if (!ignored) return true;
  }
  return false;
}

// The unnamed pointer carries no data; its type only selects this overload for the enum.
std::string fieldExpected(ColliderEnumType*) {
  return "collider type, " + platform::ui::enumExpected(kColliderNames);
}

void loadField(ColliderEnumType& out, const nlohmann::json& j, platform::LoadContext&) {
  out = static_cast<ColliderEnumType>(platform::ui::loadEnumField(j, kColliderNames));
}

LIMO_COMPONENT(DetectionTrigger) {
  type.field("colliderType", &DetectionTrigger::colliderType)
      .field("ourIgnores", &DetectionTrigger::ourIgnores)
      .field("ourIgnoreTypes", &DetectionTrigger::ourIgnoreTypes);
}

}  // namespace game::camera
