#pragma once
// Handles to scene objects and components. A handle whose target has been destroyed reads as
// empty (slot index plus generation), so holders test it instead of keeping a dangling pointer.

#include <cstdint>
#include <type_traits>

namespace platform {

class World;
class SceneObject;
class Component;

namespace detail {
SceneObject* resolveObject(const World* world, uint32_t index, uint32_t generation);
Component* resolveComponent(const World* world, uint32_t index, uint32_t generation);
}  // namespace detail

/// Slot of a live object or component in its world's table.
struct SlotId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const SlotId&) const = default;
};

/// A weak handle to a `SceneObject` or a component type `T`.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// From a live target (or null). T must be complete where this is used.
  Ref(T* target) {
    if (target) {
      world_ = &target->world();
      id_ = target->slotId();
    }
  }
  /// From a handle of a derived component type. (Checked in this order so that object and
  /// component handles never ask whether the other's incomplete type is a base.)
  template <typename U>
  requires(!std::is_same_v<T, U>) &&
      (!std::is_same_v<U, SceneObject>)&&(!std::is_same_v<T, SceneObject>)&&std::is_base_of_v<T, U> Ref(
          const Ref<U>& other)
      : world_(other.world()),
  id_(other.slot()) {}

  /// The target, or null once it has been destroyed.
  T* get() const {
    if (!world_) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return detail::resolveObject(world_, id_.index, id_.generation);
    } else {
      return static_cast<T*>(detail::resolveComponent(world_, id_.index, id_.generation));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Same slot (whether or not the target still lives).
  bool operator==(const Ref& o) const { return world_ == o.world_ && id_ == o.id_; }
  void reset() { *this = Ref(); }

  World* world() const { return world_; }
  SlotId slot() const { return id_; }

 private:
  World* world_ = nullptr;
  SlotId id_{};
};

using ObjectRef = Ref<SceneObject>;

}  // namespace platform
