/*
 * Owns the scene objects and runs the frame. Objects and components sit in reusable slots
 * addressed by index and generation, so a handle to something freed resolves to null. Structural
 * changes call structureChanged, and the update lists are rebuilt when their version no longer
 * matches. A frame runs starts, fixed steps, input, updates, scheduler, tweens, late updates,
 * scene load, render and destruction in that order. Callbacks may create or destroy things midway,
 * which is why many loops here walk copies, handles or swapped-out queues.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/MixSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/seq/Scheduler.h"
#include "platform/settings/MemorySettings.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace detail {
SceneObject* resolveObject(const World* world, uint32_t index, uint32_t generation) {
  return world->objectAt(index, generation);
}
Component* resolveComponent(const World* world, uint32_t index, uint32_t generation) {
  return world->componentAt(index, generation);
}
}  // namespace detail

World::World(WorldOptions options)
    : random_(options.seed),
      scheduler_(std::make_unique<Scheduler>(time_)),
      tweens_(std::make_unique<tween::TweenEngine>(*this)),
      input_(std::make_unique<input::Input>()),
      audio_(std::make_unique<audio::Audio>()),
      ui_(std::make_unique<ui::UiSystem>(*this)),
      settings_(std::make_shared<settings::MemorySettings>()) {
  input_->bindings().attach(settings_.get());
  audio::MixSettings::apply(*settings_, *audio_);
}

World::~World() {
  // Components may reach other objects in onDestroy: tear down in two passes, calls first.
  std::vector<Transform*> roots = roots_;
  for (Transform* r : roots) destroyNow(r->object());
  // Owned systems go after the objects, whose teardown may still reach them.
  for (auto& [key, system] : ownedSystems_) removeSystem(system.get());
  // The systems were taken out of systems_ first, so that list keeps no pointer to one freed here.
  ownedSystems_.clear();
}

// The bindings get a raw pointer to the store, so they must be attached again whenever it is
// replaced.
void World::setSettings(std::shared_ptr<settings::Settings> s) {
  settings_ = std::move(s);
  // The player's bindings and volumes are read from the store and kept there.
  input_->bindings().attach(settings_.get());
  audio::MixSettings::apply(*settings_, *audio_);
}

// ---------------------------------------------------------------- slots

SceneObject* World::objectAt(uint32_t index, uint32_t generation) const {
  if (index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[index];
  // A slot freed at generation 3 goes on at 4, so a handle holding 3 gets null even after the slot
  // is reused.
  return s.generation == generation ? s.object.get() : nullptr;
}

Component* World::componentAt(uint32_t index, uint32_t generation) const {
  if (index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[index];
  return s.generation == generation ? s.component : nullptr;
}

SceneObject& World::createObject(std::string name, Transform* parent) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    // Reuses the slot freed last; its generation was raised on release, so old handles to it stay
    // dead.
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.object.reset(new SceneObject(*this, std::move(name)));
  SceneObject& o = *slot.object;
  o.slot_ = {index, slot.generation};
  ++liveObjects_;
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  } else {
    roots_.push_back(&o.transform_);
  }
  structureChanged();
  // During a build the object sleeps until the outermost BuildScope ends, so awake calls find the
  // built tree in place. Otherwise it is activated at once if its parent is active, and components
  // added later wake as they are attached.
  if (buildDepth_ > 0) {
    o.dormant_ = true;
    dormant_.push_back(o.ref());
  } else {
    refreshActivation(o);
  }
  return o;
}

// Sets the slot and the object pointer before any callback, so handles to the component work
// inside awake. On an object that is inactive or still being built nothing is called;
// activateSubtree does it later.
void World::componentAttached(SceneObject& o, Component& c) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.emplace_back();
  }
  ComponentSlot& slot = components_[index];
  slot.component = &c;
  c.slot_ = {index, slot.generation};
  c.object_ = &o;
  ++liveComponents_;
  structureChanged();
  // On a live active object the new component wakes at once.
  if (o.activeInHierarchy_ && o.awoken_) {
    c.awoken_ = true;
    c.awake();
    // awake may have disabled the component or switched the object off, so both are read again.
    if (c.enabled_ && o.activeInHierarchy_) {
      c.onEnable();
      if (!c.started_ && !c.startQueued_) {
        // Keeps a component that is toggled several times before the next runStarts from being
        // queued twice.
        c.startQueued_ = true;
        startQueue_.push_back(Ref<Component>(&c));
      }
    }
  }
}

// Frees only the slot; the component itself belongs to its object's list. Raising the generation
// kills outstanding handles, including those in the start and destroy queues.
void World::releaseComponent(Component& c) {
  ComponentSlot& slot = components_[c.slot_.index];
  slot.component = nullptr;
  ++slot.generation;
  freeComponents_.push_back(c.slot_.index);
  --liveComponents_;
}

// ---------------------------------------------------------------- activation

void World::collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
  // Parents come before their children. Activation needs that order because wantsActive reads the
  // parent's flag, and destroyNow runs it backwards to free children first.
  out.push_back(&root);
  for (Transform* ch : root.transform_.children_) collectSubtree(ch->object(), out);
}

// A root counts as having an active parent. Objects asleep in a build or waiting for destruction
// are refused whatever their own flag says.
bool World::wantsActive(const SceneObject& o) const {
  bool parentActive = o.transform_.parent_ ? o.transform_.parent_->object().activeInHierarchy_ : true;
  return o.activeSelf_ && parentActive && !o.dormant_ && !o.destroyPending_;
}

void World::refreshActivation(SceneObject& o) {
  bool want = wantsActive(o);
  if (want == o.activeInHierarchy_) return;
  if (want) {
    activateSubtree(o);
  } else {
    deactivateSubtree(o);
  }
}

// Works through handles, because a callback may destroy objects later in the list. Each object is
// tested again at its turn: with A on, B under it switched off and C under B, A wakes, B fails on
// its own flag and C fails because B stayed inactive.
void World::activateSubtree(SceneObject& root) {
  std::vector<SceneObject*> list;
  collectSubtree(root, list);
  std::vector<ObjectRef> refs;
  refs.reserve(list.size());
  for (SceneObject* o : list) refs.push_back(o->ref());
  std::vector<Ref<Component>> comps;
  for (ObjectRef& r : refs) {
    SceneObject* o = r.get();
    if (!o || o->activeInHierarchy_ || !wantsActive(*o)) continue;
    o->activeInHierarchy_ = true;
    o->awoken_ = true;
    // Components added by a callback are woken by componentAttached; walk a snapshot.
    comps.clear();
    for (auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c || !o->activeInHierarchy_) continue;
      // awake runs once in a component's life, onEnable at each activation while it is enabled.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
      if (c->enabled_ && o->activeInHierarchy_) {
        c->onEnable();
        if (!c->started_ && !c->startQueued_) {
          c->startQueued_ = true;
          startQueue_.push_back(cr);
        }
      }
    }
  }
}

// Active objects below go inactive with their parent, whatever their own flag says. The flag drops
// before the callbacks, so they see their object as inactive.
void World::deactivateSubtree(SceneObject& root) {
  std::vector<SceneObject*> list;
  collectSubtree(root, list);
  std::vector<ObjectRef> refs;
  for (SceneObject* o : list) refs.push_back(o->ref());
  for (ObjectRef& r : refs) {
    SceneObject* o = r.get();
    if (!o || !o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c) continue;
      // Scheduled work stops even for disabled components; onDisable goes only to those enabled
      // and already woken.
      scheduler_->stopAll(*c);
      if (c->enabled_ && c->awoken_) c->onDisable();
    }
  }
}

// Expects enabled_ to hold the new value already. On an inactive object nothing is called, since
// activation sends onEnable later. Disabling here does not call stopAll, unlike deactivating the
// object.
void World::componentEnabledChanged(Component& c) {
  if (!c.object_->activeInHierarchy_ || !c.awoken_) return;
  if (c.enabled_) {
    c.onEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(Ref<Component>(&c));
    }
  } else {
    c.onDisable();
  }
}

// Scopes nest; only the end of the outermost one wakes what was built.
World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ > 0) return;
  std::vector<ObjectRef> built;
  // Taking the list out first leaves dormant_ empty for builds that an awake starts.
  built.swap(world_.dormant_);
  // Wake each built subtree from its top, in the order it was made (scene order).
  std::vector<ObjectRef> tops;
  for (ObjectRef& r : built) {
    SceneObject* o = r.get();
    if (!o) continue;
    Transform* p = o->transform_.parent_;
    // Has to run while the dormant flags still stand. If a build made A, B under A, and C, then B
    // has a sleeping parent and is left to A, so the tops are A and C.
    if (!p || !p->object().dormant_) tops.push_back(r);
  }
  // All flags are cleared before anything wakes, because wantsActive refuses a sleeping object and
  // would leave the children out.
  for (ObjectRef& r : built)
    if (SceneObject* o = r.get()) o->dormant_ = false;
  // An awake may destroy objects of the build; handles skip those.
  for (ObjectRef& r : tops)
    if (SceneObject* o = r.get()) world_.refreshActivation(*o);
}

// ---------------------------------------------------------------- hierarchy

void World::reparent(Transform& t, Transform* newParent, bool keepWorldPose) {
  if (newParent == t.parent_) return;
  // isChildOf is also true for t itself, so this refuses self-parenting as well as cycles.
  if (newParent && newParent->isChildOf(t)) {
    logError("cannot make \"{}\" a child of its own descendant", t.object().name());
    return;
  }
  // Read before the links change, as these values are composed through the old parent.
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  Vec3 lossy = t.lossyScale();
  auto& from = t.parent_ ? t.parent_->children_ : roots_;
  from.erase(std::remove(from.begin(), from.end(), &t), from.end());
  t.parent_ = newParent;
  (newParent ? newParent->children_ : roots_).push_back(&t);
  if (keepWorldPose) {
    t.setPosition(pos);
    t.setRotation(rot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
    // The new local scale is the old world scale over the new parent's: 2 under a parent of 4
    // becomes 0.5. Where the parent's scale is 0, the old world value is kept instead of dividing.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.localScale_ = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
  }
  structureChanged();
  refreshActivation(t.object());
}

void World::moveSibling(Transform& t, int index) {
  auto& list = t.parent_ ? t.parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), &t), list.end());
  // Clamped after t is taken out, so index is its final place: in A B C D, moving A to 2 gives B C
  // A D, and 10 is cut to 3, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, &t);
  structureChanged();
}

// ---------------------------------------------------------------- lookup

template <typename F>
void World::forEachObject(F&& fn, bool includeInactive) const {
  // Goes depth first, parents before children. A false from fn ends the whole walk, while an
  // inactive object returns true to skip just its subtree. fn must not change the tree, since the
  // child lists are walked directly.
  std::function<bool(Transform*)> walk = [&](Transform* t) {
    SceneObject& o = t->object();
    if (!includeInactive && !o.activeInHierarchy_) return true;
    if (!fn(o)) return false;
    for (Transform* c : t->children_)
      if (!walk(c)) return false;
    return true;
  };
  for (Transform* r : roots_)
    if (!walk(r)) return;
}

// Finds inactive objects as well. Roots sharing the first name are tried in turn until one holds
// the rest of the path; leading slashes are ignored.
SceneObject* World::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Transform* r : roots_) {
    if (r->object().name() != head) continue;
    if (rest.empty()) return &r->object();
    if (Transform* t = r->find(rest)) return &t->object();
  }
  return nullptr;
}

SceneObject* World::find(std::string_view nameOrPath) const {
  // A slash makes it a path from a root, and the object found must be active. A bare name matches
  // the first active object anywhere in walk order.
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* o = findByPath(nameOrPath);
    return (o && o->activeInHierarchy_) ? o : nullptr;
  }
  SceneObject* found = nullptr;
  forEachObject(
      [&](SceneObject& o) {
        if (o.name_ == nameOrPath) {
          found = &o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEachObject(
      [&](SceneObject& o) {
        if (o.tag_ == tag) {
          found = &o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachObject(
      [&](SceneObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

std::vector<SceneObject*> World::findAllByName(std::string_view name, bool includeInactive) const {
  std::vector<SceneObject*> out;
  forEachObject(
      [&](SceneObject& o) {
        if (o.name_ == name) out.push_back(&o);
        return true;
      },
      includeInactive);
  return out;
}

// ---------------------------------------------------------------- destroy

void World::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  std::vector<SceneObject*> list;
  collectSubtree(object, list);
  // Flagging the whole subtree takes it out of updates and activation at once, though it exists
  // until performDestroys. Only the top is queued, as destroyNow takes its descendants along.
  for (SceneObject* o : list) o->destroyPending_ = true;
  destroyQueue_.push_back(object.ref());
}

void World::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(&component));
}

void World::destroyImmediate(SceneObject& object) { destroyNow(object); }

void World::destroyNow(SceneObject& root) {
  std::vector<SceneObject*> list;
  collectSubtree(root, list);
  // Calls first (children after parents), while every object of the subtree still exists.
  for (SceneObject* o : list) {
    // A system may join or leave while told: walk a copy.
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->objectDestroyed(*o);
    // Saved because the flag is cleared before the callbacks, yet onDisable is due only where the
    // object was active.
    bool wasActive = o->activeInHierarchy_;
    o->activeInHierarchy_ = false;
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
      scheduler_->stopAll(*c);
      if (wasActive && c->enabled_ && c->awoken_) c->onDisable();
    }
    // A component that never woke gets no onDestroy, so it need not undo an awake that did not
    // happen.
    for (auto& c : o->components_)
      if (c->awoken_) c->onDestroy();
  }
  // Then unlink and free.
  Transform& t = root.transform_;
  auto& siblings = t.parent_ ? t.parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    SceneObject* o = *it;
    for (auto& c : o->components_) releaseComponent(*c);
    ObjectSlot& slot = objects_[o->slot_.index];
    uint32_t index = o->slot_.index;
    // The object leaves its slot and the generation rises before it is freed at the end of this
    // turn, so handles to it already read null in its destructor.
    std::unique_ptr<SceneObject> dying = std::move(slot.object);
    ++slot.generation;
    freeObjects_.push_back(index);
    --liveObjects_;
    dying->transform_.children_.clear();
  }
  structureChanged();
}

// Swapping fixes what is handled now. An object queued by a callback of the component pass still
// goes in this call, because destroyQueue_ is taken after that pass; a component queued meanwhile
// waits for the next one.
void World::performDestroys() {
  std::vector<Ref<Component>> comps;
  comps.swap(componentDestroyQueue_);
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    SceneObject& o = *c->object_;
    scheduler_->stopAll(*c);
    if (o.activeInHierarchy_ && c->enabled_ && c->awoken_) c->onDisable();
    if (c->awoken_) c->onDestroy();
    releaseComponent(*c);
    auto& v = o.components_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
    structureChanged();
  }
  std::vector<ObjectRef> objs;
  objs.swap(destroyQueue_);
  for (auto& r : objs)
    if (SceneObject* o = r.get()) destroyNow(*o);
}

// ---------------------------------------------------------------- frame loop

void World::addSystem(WorldSystem* system) { systems_.push_back(system); }

void World::removeSystem(WorldSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

WorldSystem& World::ownedSystem(std::type_index key,
                                const std::function<std::unique_ptr<WorldSystem>()>& make) {
  // One system per key, made at the first request. The list holds unique_ptrs, so the returned
  // reference stays valid when the list grows.
  for (auto& [k, system] : ownedSystems_)
    if (k == key) return *system;
  ownedSystems_.emplace_back(key, make());
  WorldSystem& made = *ownedSystems_.back().second;
  addSystem(&made);
  return made;
}

const WorldSystem* World::findOwnedSystem(std::type_index key) const {
  for (const auto& [k, system] : ownedSystems_)
    if (k == key) return system.get();
  return nullptr;
}

// Each function runs once, after the frame's destroys; one queued while these run waits for the
// next frame.
void World::atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

// Lists components in tree order, parents first, whether active or not; walk tests activity at
// each call, so switching objects on and off needs no rebuild. A bit set in baseHooks_ keeps the
// component off that hook's list.
void World::rebuildWalkList() {
  if (walkVersion_ == structureVersion_) return;
  walkFixed_.clear();
  walkUpdate_.clear();
  walkLate_.clear();
  std::function<void(Transform*)> visit = [&](Transform* t) {
    for (auto& c : t->object().components_) {
      if (!(c->baseHooks_ & Component::kFixedUpdateHook)) walkFixed_.push_back(c.get());
      if (!(c->baseHooks_ & Component::kUpdateHook)) walkUpdate_.push_back(c.get());
      if (!(c->baseHooks_ & Component::kLateUpdateHook)) walkLate_.push_back(c.get());
    }
    for (Transform* ch : t->children_) visit(ch);
  };
  for (Transform* r : roots_) visit(r);
  walkVersion_ = structureVersion_;
}

void World::runStarts() {
  std::vector<Ref<Component>> queue;
  // Components queued by a start below go into the emptied queue and wait for the next frame.
  queue.swap(startQueue_);
  for (auto& r : queue) {
    Component* c = r.get();
    if (!c) continue;
    // Cleared before the test, so that a component found inactive here can be queued again at its
    // next onEnable.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
}

namespace {
inline bool runs(const Component* c) {
  return c->enabled() && c->object().activeInHierarchy() && !c->object().destroyPending();
}
}  // namespace

template <typename Call>
void World::walk(std::vector<Component*>& list, uint8_t hook, Call call) {
  // The list may be rebuilt by the next walk; index into a stable copy of this one.
  const std::vector<Component*> copy = list;
  // Activity is tested right before each call, so an earlier callback can still switch a later
  // component off, and no hook runs before start.
  for (Component* c : copy)
    if (c->started_ && runs(c)) call(c);
  // Components that turned out not to have the hook leave this list alone (until then their
  // base hook does nothing): a rebuild of every list walks the whole tree, and lamps lit for
  // the first time would cause one every few frames. After a change of the tree the next
  // rebuild leaves them out anyway.
  if (hooksLeftOut_ && walkVersion_ == structureVersion_) {
    std::erase_if(list, [hook](const Component* c) { return (c->baseHooks_ & hook) != 0; });
    hooksLeftOut_ = false;
  }
}

void World::runFixedSteps() {
  const double step = Time::fixedDeltaTime();
  // Steps catch up with game time and the remainder carries over: 0.05 s gives two steps and
  // leaves 0.01, and another 0.05 gives three. The 1e-9 absorbs rounding that could put off a step
  // due exactly now.
  while (time_.fixedTime_ + step <= time_.time_ + 1e-9) {
    time_.fixedTime_ += step;
    // While this is set, Time answers with the step's values, for fixedUpdate and the systems'
    // fixedStep alike.
    time_.inFixedStep_ = true;
    rebuildWalkList();
    walk(walkFixed_, Component::kFixedUpdateHook, [](Component* c) { c->fixedUpdate(); });
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->fixedStep(static_cast<float>(step));
    time_.inFixedStep_ = false;
  }
}

void World::frame(float unscaledDt) {
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = unscaledDt;
  time_.unscaledTime_ += unscaledDt;
  // The cap applies before the scale: a real second at scale 0.1 advances 0.3333333 * 0.1, about
  // 0.033 s. The unscaled times above take the full second.
  float scaled = std::min(unscaledDt, Time::maximumDeltaTime()) * time_.timeScale_;
  time_.deltaTime_ = scaled;
  time_.time_ += scaled;

  // Starts come first, so a component queued in the last frame is started before its first fixed
  // or normal update.
  runStarts();                     // 0
  runFixedSteps();                 // 1
  input_->beginFrame(unscaledDt);  // 2
  ui_->deliverPointerEvents();
  rebuildWalkList();  // 3
  walk(walkUpdate_, Component::kUpdateHook, [](Component* c) { c->update(); });
  scheduler_->resumeFrame();  // 4
  tweens_->advance(scaled);   // 5
  rebuildWalkList();          // 6
  walk(walkLate_, Component::kLateUpdateHook, [](Component* c) { c->lateUpdate(); });
  // A scene requested during the updates is loaded only here, once this frame's update walks are
  // over.
  performSceneLoad();                                                      // 7
  for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->render();  // 8
  scheduler_->resumeEndOfFrame();
  performDestroys();  // 9
  std::vector<std::function<void()>> tail;
  tail.swap(endOfFrame_);
  for (auto& fn : tail) fn();
}

// ---------------------------------------------------------------- scenes

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

void World::loadScene(int buildIndex) {
  if (!loader_) {
    logError("no scene loader: cannot load scene #{}", buildIndex);
    return;
  }
  auto names = loader_->sceneNames();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
    logError("unknown scene build index {}", buildIndex);
    return;
  }
  loadScene(names[static_cast<size_t>(buildIndex)]);
}

// Queued like other loads. currentScene_ changes only after a successful load, so this repeats the
// last scene that loaded.
void World::reloadScene() { loadScene(currentScene_); }

int World::currentSceneIndex() const {
  if (!loader_) return -1;
  auto names = loader_->sceneNames();
  auto it = std::find(names.begin(), names.end(), currentScene_);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void World::performSceneLoad() {
  if (!pendingScene_) return;
  // The request is taken out before loading, so one made during the load is kept for the next
  // frame.
  std::string name = std::move(*pendingScene_);
  pendingScene_.reset();
  loadSceneNow(name);
}

bool World::loadSceneNow(const std::string& name) {
  if (!loader_) {
    logError("no scene loader: cannot load scene \"{}\"", name);
    return false;
  }
  try {
    loader_->loadScene(*this, name);
  } catch (const std::exception& e) {
    logError("scene \"{}\" not loaded: {}", name, e.what());
    return false;
  }
  // Reached only on success; after a failure the old name stays and no listener is called.
  currentScene_ = name;
  trace("scene", {{"name", name}});
  std::vector<SceneListener> listeners = sceneListeners_;
  for (auto& l : listeners) {
    // hasOwner tells a listener registered without an owner, which runs at each load, from one
    // whose owner has died and which is dropped below.
    if (l.hasOwner && !l.owner) continue;
    l.fn();
  }
  sceneListeners_.erase(std::remove_if(sceneListeners_.begin(), sceneListeners_.end(),
                                       [](const SceneListener& l) { return l.hasOwner && !l.owner; }),
                        sceneListeners_.end());
  return true;
}

void World::unloadScene() {
  // Only roots are tested, so a whole tree stays or goes with its root. Sleeping roots are spared
  // because they belong to a build still open.
  std::vector<Transform*> roots = roots_;
  for (Transform* r : roots)
    if (!r->object().survivesLoads_ && !r->object().dormant_) destroyNow(r->object());
  // Objects of the old scene waiting for an end-of-frame destroy are gone already.
  startQueue_.erase(
      std::remove_if(startQueue_.begin(), startQueue_.end(), [](const Ref<Component>& r) { return !r; }),
      startQueue_.end());
}

// A loader failure is logged and turned into null, so callers must test the result.
SceneObject* World::instantiate(const std::string& templateName, Transform* parent) {
  if (!loader_) {
    logError("no scene loader: cannot make \"{}\"", templateName);
    return nullptr;
  }
  try {
    return &loader_->instantiate(*this, templateName, parent);
  } catch (const std::exception& e) {
    logError("template \"{}\" not made: {}", templateName, e.what());
    return nullptr;
  }
}

void World::onSceneLoaded(Ref<Component> owner, std::function<void()> fn) {
  SceneListener l;
  // Recorded at registration, since an owner that has died later reads as empty too.
  l.hasOwner = static_cast<bool>(owner);
  l.owner = owner;
  l.fn = std::move(fn);
  sceneListeners_.push_back(std::move(l));
}

void World::trace(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) {
  if (trace_) trace_->event(type, fields);
}

}  // namespace platform
