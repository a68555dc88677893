#pragma once
// A named node of a scene: tag, active flag, transform, components and children.
// Objects are made and destroyed by their World; hold them by ObjectRef across frames.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class World;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  /// Path of names from the root, "Canvas/Dialog/Menu".
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all its parents are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; the subtree gets awake/onEnable or onDisable calls.
  void setActive(bool active);

  /// Kept alive across scene loads ("AdsManager", "Music"); roots only.
  bool survivesLoads() const { return survivesLoads_; }
  void setSurvivesLoads(bool on) { survivesLoads_ = on; }
  /// Marked for destruction at the end of this frame.
  bool destroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  SlotId slotId() const { return slot_; }
  ObjectRef ref() { return ObjectRef(this); }

  /// Adds a component of type T (T must be default-constructible).
  template <typename T>
  T& addComponent() {
    auto c = std::make_unique<T>();
    T& r = *c;
    attach(std::move(c), typeid(T));
    return r;
  }
  /// Adds a registered component type by name; null if the name is unknown.
  Component* addComponent(std::string_view typeName);

  /// First component of type T (or derived) on this object; null if none.
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or its descendants, depth first in sibling order.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or its ancestors.
  template <typename T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->object().getComponent<T>()) return c;
    return nullptr;
  }
  /// Component by registered type name; null if none.
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  SceneObject(World& world, std::string name);
  void attach(std::unique_ptr<Component> c, std::type_index type);
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->object().collectInChildren<T>(out, includeInactive);
  }

  World& world_;
  SlotId slot_{};
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool awoken_ = false;
  bool dormant_ = false;
  bool survivesLoads_ = false;
  bool destroyPending_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
