#pragma once
// The running game: every scene object and component, the frame loop, time, the random
// generator, scene loading and the engine's subsystems (sequences, tweens, input, audio,
// user interface, stored settings). One frame, in order:
//   0 start for components enabled since the last frame
//   1 fixed steps owed by scaled time (each: every fixedUpdate, then the systems' physics step)
//   2 input sampled, pointer events delivered to the user interface
//   3 every update
//   4 sequences waiting for a frame or for seconds resume
//   5 tweens advance
//   6 every lateUpdate
//   7 a requested scene load happens, then the scene-loaded listeners run
//   8 the systems render; end-of-frame sequences resume
//   9 deferred destroys happen

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace platform {

class Component;
class SceneObject;
class Transform;
class Scheduler;
namespace tween {
class TweenEngine;
}
namespace input {
class Input;
}
namespace audio {
class Audio;
}
namespace ui {
class UiSystem;
}
namespace settings {
class Settings;
}

/// A subsystem that joins the frame loop (physics, rendering). All hooks are optional.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// After every fixedUpdate of a fixed step: simulate `dt` seconds and deliver contacts.
  virtual void fixedStep(float /*dt*/) {}
  /// Draw the frame (step 8).
  virtual void render() {}
  /// An object is about to be destroyed (its components still exist).
  virtual void objectDestroyed(SceneObject&) {}
};

/// Builds scenes and templates into a world (the scene-file loader).
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  /// Scene names in build order (index = build index).
  virtual std::vector<std::string> sceneNames() const = 0;
  /// Checks scene `name` in full, then replaces the world's scene with it (through
  /// World::unloadScene). Throws std::runtime_error with the reason when the scene is unknown or
  /// wrong, before anything is changed.
  virtual void loadScene(World& world, const std::string& name) = 0;
  /// Makes an instance of template `name` under `parent` (null: a root). Throws when unknown.
  virtual SceneObject& instantiate(World& world, const std::string& name, Transform* parent) = 0;
};

/// Receives the events a headless run traces. `fields` are name/value pairs.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void event(std::string_view type,
                     const std::vector<std::pair<std::string, std::string>>& fields) = 0;
};

struct WorldOptions {
  /// Seed of the world's random generator.
  uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ----- objects -----
  /// A new active object, as a root or under `parent`. Outside a build it is awake at once.
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  /// Marks an object (and its subtree) for destruction at the end of the frame.
  void destroy(SceneObject& object);
  /// Marks a component for destruction at the end of the frame.
  void destroy(Component& component);
  /// Destroys now, outside the frame loop's walks (tests, scene unload).
  void destroyImmediate(SceneObject& object);
  /// First active object with this name, or path of names from a root ("Canvas/Dialog").
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  /// Every object whose name matches, active or not, in scene order.
  std::vector<SceneObject*> findAllByName(std::string_view name, bool includeInactive) const;
  /// Objects by path from a root, active or not ("Canvas/LevelFailDialog").
  SceneObject* findByPath(std::string_view path) const;
  /// First enabled component of type T on an active object, in scene order.
  template <typename T>
  T* findComponent() const;
  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  /// Number of live objects and components.
  size_t objectCount() const { return liveObjects_; }
  size_t componentCount() const { return liveComponents_; }

  /// While a build scope lives, new objects stay dormant (no awake/onEnable) until it ends;
  /// then all of them wake in scene order. Scene loads and template instancing use it so that
  /// every field is set before any awake runs.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // ----- frame loop -----
  /// Runs one frame of `unscaledDt` real seconds.
  void frame(float unscaledDt);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  /// Adds a system to the frame loop (not owned; it must outlive its registration).
  void addSystem(WorldSystem* system);
  void removeSystem(WorldSystem* system);
  /// The system of kind `key` that this world owns (physics), made by `make` and added to the
  /// frame loop on the first request. Owned systems outlive every object of the world.
  WorldSystem& ownedSystem(std::type_index key, const std::function<std::unique_ptr<WorldSystem>()>& make);
  /// The owned system of kind `key`, or null when none has been made yet.
  const WorldSystem* findOwnedSystem(std::type_index key) const;
  /// Runs `fn` at step 9 of this frame, after deferred destroys.
  void atEndOfFrame(std::function<void()> fn);

  // ----- scenes -----
  void setSceneLoader(SceneLoader* loader) { loader_ = loader; }
  SceneLoader* sceneLoader() const { return loader_; }
  /// Requests a load at step 7 of this frame; the last request of a frame wins.
  void loadScene(std::string name);
  /// Requests the load of the scene with this build index.
  void loadScene(int buildIndex);
  /// Requests the current scene again.
  void reloadScene();
  /// Loads at once (outside a frame: start-up, tests). False, with an error logged, when the
  /// loader refuses it; the running scene is then untouched.
  bool loadSceneNow(const std::string& name);
  const std::string& currentScene() const { return currentScene_; }
  int currentSceneIndex() const;
  /// Destroys every object but those that survive loads and those still dormant in an open
  /// build scope (a loader builds the new scene first, then unloads the old one).
  void unloadScene();
  /// Makes an instance of a template (see SceneLoader::instantiate). Null, with an error
  /// logged, when there is no loader or the template is unknown.
  SceneObject* instantiate(const std::string& templateName, Transform* parent = nullptr);
  /// Called after every scene load, while `owner` lives (null owner: for the world's life).
  void onSceneLoaded(Ref<Component> owner, std::function<void()> fn);
  /// Name of the scene that was loaded last, at the moment the listeners run.
  void setCurrentSceneName(std::string name) { currentScene_ = std::move(name); }

  // ----- subsystems -----
  Scheduler& scheduler() { return *scheduler_; }
  tween::TweenEngine& tweens() { return *tweens_; }
  input::Input& input() { return *input_; }
  audio::Audio& audio() { return *audio_; }
  ui::UiSystem& ui() { return *ui_; }
  /// The stored settings (an in-memory store until the app installs the real one).
  settings::Settings& settings() { return *settings_; }
  void setSettings(std::shared_ptr<settings::Settings> s);

  // ----- tracing -----
  void setTraceSink(TraceSink* sink) { trace_ = sink; }
  bool tracing() const { return trace_ != nullptr; }
  void trace(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields);

  // ----- internals used by SceneObject, Component and Transform -----
  SceneObject* objectAt(uint32_t index, uint32_t generation) const;
  Component* componentAt(uint32_t index, uint32_t generation) const;
  void reparent(Transform& t, Transform* newParent, bool keepWorldPose);
  void moveSibling(Transform& t, int index);
  void refreshActivation(SceneObject& object);
  void componentAttached(SceneObject& object, Component& component);
  void componentEnabledChanged(Component& component);
  void structureChanged() { ++structureVersion_; }
  /// A component's first call of a frame hook went to the base: it has no such hook.
  void hookLeftOut() { hooksLeftOut_ = true; }

 private:
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  struct SceneListener {
    Ref<Component> owner;
    bool hasOwner = false;
    std::function<void()> fn;
  };

  void runStarts();
  void runFixedSteps();
  void rebuildWalkList();
  template <typename Call>
  void walk(std::vector<Component*>& list, uint8_t hook, Call call);
  void performSceneLoad();
  void performDestroys();
  void destroyNow(SceneObject& object);
  void releaseComponent(Component& c);
  void activateSubtree(SceneObject& root);
  void deactivateSubtree(SceneObject& root);
  void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
  bool wantsActive(const SceneObject& o) const;
  template <typename F>
  void forEachObject(F&& fn, bool includeInactive) const;

  Time time_;
  Random random_;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  size_t liveObjects_ = 0;
  size_t liveComponents_ = 0;
  std::vector<Transform*> roots_;
  // Components walked for fixedUpdate, update and lateUpdate, in scene order (those known to
  // have only the base hook are left out).
  std::vector<Component*> walkFixed_, walkUpdate_, walkLate_;
  uint64_t structureVersion_ = 1;
  uint64_t walkVersion_ = 0;
  bool hooksLeftOut_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::function<void()>> endOfFrame_;
  int buildDepth_ = 0;
  std::vector<ObjectRef> dormant_;
  double fixedAccumulator_ = 0;
  std::vector<WorldSystem*> systems_;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> ownedSystems_;
  SceneLoader* loader_ = nullptr;
  std::string currentScene_;
  std::optional<std::string> pendingScene_;
  std::vector<SceneListener> sceneListeners_;
  TraceSink* trace_ = nullptr;

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<tween::TweenEngine> tweens_;
  std::unique_ptr<input::Input> input_;
  std::unique_ptr<audio::Audio> audio_;
  std::unique_ptr<ui::UiSystem> ui_;
  std::shared_ptr<settings::Settings> settings_;
};

}  // namespace platform

#include "platform/core/Component.h"

template <typename T>
T* platform::World::findComponent() const {
  for (const ComponentSlot& s : components_) {
    if (!s.component) continue;
    auto* t = dynamic_cast<T*>(s.component);
    if (t && t->isActiveAndEnabled()) return t;
  }
  return nullptr;
}
