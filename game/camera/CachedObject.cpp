/*
 * Getters here work lazily: a getter tests its cached reference, fills it from the scene object
 * when that is empty, and returns what it then holds. A component lookup that finds nothing leaves
 * the cache empty, so the getter returns null and the next call searches again. Position and
 * SetPosition go through the cached transform. Two helpers stand apart from the caches: a name
 * search down a transform tree, and a measure of how tall a mesh stands in the world.
 */
#include "game/camera/CachedObject.h"

#include <algorithm>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game::camera {

platform::SceneObject& CachedObject::SceneObject() {
  if (!ourSceneObject) ourSceneObject = &object();
  return *ourSceneObject.get();
}

platform::Transform& CachedObject::Transform() {
  if (!ourTransform) ourTransform = &transform();
  return *ourTransform;
}

platform::Vec3 CachedObject::Position() { return Transform().position(); }

void CachedObject::SetPosition(platform::Vec3 p) { Transform().setPosition(p); }

platform::physics::Rigidbody* CachedObject::Rigidbody() {
  if (!ourRigidbody) ourRigidbody = getComponent<platform::physics::Rigidbody>();
  return ourRigidbody.get();
}

platform::physics::Collider* CachedObject::Collider() {
  if (!ourCollider) ourCollider = getComponent<platform::physics::Collider>();
  return ourCollider.get();
}

platform::anim::Animator* CachedObject::Animation() {
  if (!ourAnimation) ourAnimation = getComponent<platform::anim::Animator>();
  return ourAnimation.get();
}

platform::render::MeshRenderer* CachedObject::Renderer() {
  if (!ourRenderer) {
    if (platform::Transform* root = transform().find("Root"))
      ourRenderer = root->object().getComponent<platform::render::MeshRenderer>();
  }
  return ourRenderer.get();
}

platform::Transform* CachedObject::FindChild(platform::Transform* currentTransform,
                                             std::string_view argName) {
  if (!currentTransform) return nullptr;
  if (currentTransform->object().name() == argName) return currentTransform;
  for (platform::Transform* child : currentTransform->children())
    if (platform::Transform* found = FindChild(child, argName)) return found;
  return nullptr;
}

float renderedHeight(const platform::render::MeshRenderer& renderer) {
  const auto* filter = renderer.getComponent<platform::render::MeshFilter>();
  // An empty mesh has to stop here: the loop below would not run, and hi - lo would come out
  // hugely negative.
  if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return 0;
  const platform::Mat4 toWorld = renderer.transform().localToWorld();
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  // Each vertex is taken to world space before it is measured, so tilt and scale count: local
  // heights 0 to 2 on an upright object scaled by 1.5 give 3.
  for (platform::Vec3 v : filter->mesh->vertices) {
    float y = toWorld.transformPoint(v).y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  return hi - lo;
}

LIMO_COMPONENT(CachedObject) { type.field("isMoving", &CachedObject::isMoving); }

}  // namespace game::camera
