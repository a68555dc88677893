/*
 * Composes world poses by walking up the parents on each call; nothing is cached, so a change to
 * an ancestor shows at the next read. World setters turn the wanted value into the parent's space
 * and store only the local one. Changes of parent or sibling order go through the World, which
 * holds the root list and must learn of each structural change.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->localToWorld().transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) { localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p; }

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

// The inverse parent rotation on the left cancels the parent's part and leaves the local one.
// Normalising stops rounding drift from building up over repeated turns.
void Transform::setRotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

Vec3 Transform::lossyScale() const {
  return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down: translation, rotation, then scale.
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec3 d = localRotation_.inverse() * (p - localPosition_);
  // A zero scale flattens its axis, so no local coordinate can be recovered; 0 is returned instead
  // of dividing by zero.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

void Transform::translate(Vec3 delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
  Quat r = Quat::euler(eulerDeg);
  if (worldSpace) {
    setRotation(r * rotation());
  } else {
    // Multiplying on the right turns about the object's own axes; the world case above multiplies
    // on the left.
    localRotation_ = (localRotation_ * r).normalized();
  }
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.world().rootTransforms();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) { owner_.world().moveSibling(*this, index); }

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  owner_.world().reparent(*this, newParent, keepWorldPose);
}

// Takes the first child with a matching name at each level and does not go back to try a namesake.
// Empty parts are skipped, so "A//B" equals "A/B", and an empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace platform
