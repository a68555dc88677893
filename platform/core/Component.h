#pragma once
// Base of every behaviour attached to a scene object. The World calls the lifecycle hooks:
//   awake      once, the first time the object is active in the hierarchy
//   onEnable   each time it becomes active in the hierarchy (after awake the first time)
//   start      once, at the beginning of the frame after it was enabled, before its first update
//   update / lateUpdate   each frame while active and enabled; fixedUpdate each fixed step
//   onTrigger* / onCollisionEnter   after each fixed step (physics)
//   onDisable  when leaving the active hierarchy; onDestroy when destroyed
// Timed sequences started here stop when the object leaves the active hierarchy or the
// component is destroyed.

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/seq/Sequence.h"

namespace platform {

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

class SceneObject;
class Transform;
class World;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  SlotId slotId() const { return slot_; }
  /// Registered type, or null for a type that never registered (test-only helpers).
  const TypeInfo* type() const { return type_; }
  /// Registered type name, or "Component".
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  /// Disabling stops update calls and runs onDisable; enabling runs onEnable (and start later).
  void setEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a timed sequence owned by this component. It runs at once up to its first wait.
  /// Refused with a warning (and nothing runs) when the object is not active.
  SequenceHandle startSequence(Sequence sequence);
  /// Stops one sequence of this component (no effect if it has ended).
  void stopSequence(SequenceHandle handle);
  /// Stops every sequence of this component.
  void stopAllSequences();

  /// Shortcut for object().getComponent<T>().
  template <typename T>
  T* getComponent() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  /// The base per-frame hooks do nothing; the first call of one leaves this component out of
  /// that walk of the frame loop from then on (meshes, colliders and most others have none).
  virtual void update();
  virtual void fixedUpdate();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(physics::Collider&) {}
  virtual void onTriggerStay(physics::Collider&) {}
  virtual void onTriggerExit(physics::Collider&) {}
  virtual void onCollisionEnter(const physics::Collision&) {}

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  SlotId slot_{};
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  /// Per-frame hooks left to the base (FrameHook bits), found at their first call.
  enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  uint8_t baseHooks_ = 0;
  void leaveOutOfWalk(uint8_t hook);
};

}  // namespace platform

#include "platform/core/SceneObject.h"

template <typename T>
T* platform::Component::getComponent() const {
  return object_->getComponent<T>();
}
