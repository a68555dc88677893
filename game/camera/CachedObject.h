#pragma once
// Keeps the common components of its scene object at hand: each is looked up on the object the
// first time it is asked for and kept from then on (looked up again only while there is none).
// Its renderer is the one on the child "Root", whose bounds the smooth camera rig sizes itself
// by when it focuses on this object.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::anim {
class Animator;
}
namespace platform::physics {
class Collider;
class Rigidbody;
}  // namespace platform::physics
namespace platform::render {
class MeshRenderer;
}

namespace game::camera {

class CachedObject : public platform::Component {
 public:
  /// Caches, filled on first request.
  platform::ObjectRef ourSceneObject;
  platform::Transform* ourTransform = nullptr;
  platform::Ref<platform::physics::Rigidbody> ourRigidbody;
  platform::Ref<platform::physics::Collider> ourCollider;
  platform::Ref<platform::anim::Animator> ourAnimation;
  platform::Ref<platform::render::MeshRenderer> ourRenderer;
  /// Set by whoever moves the object; read back by IsMoving.
  bool isMoving = false;

  platform::SceneObject& SceneObject();
  platform::Transform& Transform();
  /// The transform's world position.
  platform::Vec3 Position();
  void SetPosition(platform::Vec3 p);
  bool IsMoving() const { return isMoving; }
  void SetIsMoving(bool on) { isMoving = on; }
  platform::physics::Rigidbody* Rigidbody();
  platform::physics::Collider* Collider();
  platform::anim::Animator* Animation();
  /// The renderer on the child "Root"; null when there is no such child or it has none.
  platform::render::MeshRenderer* Renderer();

  /// `currentTransform` if its name is `argName`, else the first match among its children
  /// searched depth first in order, else null.
  static platform::Transform* FindChild(platform::Transform* currentTransform, std::string_view argName);
};

/// World height of the box round a renderer's mesh (0 when it has no mesh): how tall the thing
/// it draws stands.
float renderedHeight(const platform::render::MeshRenderer& renderer);

}  // namespace game::camera
