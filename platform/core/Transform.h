#pragma once
// The pose of a scene object in its parent's space, and the hierarchy (parent, children in
// sibling order). World values are composed through the parents on demand.

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  // Local pose, relative to the parent (or the world for a root).
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
  /// Local Euler angles in degrees, each read back in [0, 360).
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::euler(deg); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  // World pose.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  /// World Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  /// Product of the scales down the hierarchy (exact for unrotated or uniform scales).
  Vec3 lossyScale() const;
  /// Local-to-world matrix.
  Mat4 localToWorld() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  /// Turns +z toward `target` (a world point), keeping +y toward `up`.
  void lookAt(Vec3 target, Vec3 up = Vec3::up());
  /// Moves by `delta`, in world space or in the object's own axes.
  void translate(Vec3 delta, bool worldSpace = false);
  /// Rotates by Euler angles in degrees, about the object's own axes or the world's.
  void rotate(Vec3 eulerDeg, bool worldSpace = false);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& child(int i) const { return *children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  /// Moves among its siblings (clamped to the range).
  void setSiblingIndex(int index);
  /// Re-parents (null: to the root). With `keepWorldPose` the world pose stays as it was;
  /// without, the local values stay and the world pose follows the new parent.
  void setParent(Transform* newParent, bool keepWorldPose = true);
  /// A descendant by path of names ("Dialog/Menu"), active or not; null if absent.
  Transform* find(std::string_view path) const;
  /// True when `other` is this transform or one of its ancestors.
  bool isChildOf(const Transform& other) const;

 private:
  friend class World;
  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
