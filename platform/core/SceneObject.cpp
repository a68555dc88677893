/*
 * Implements naming, activation and component ownership for a scene node. Both ways of adding a
 * component set its type, store it, and only then tell the world, so the world sees it already in
 * place.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

// Defined here because destroying the component list needs the complete Component type.
SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
  std::string p = name_;
  // Walks upward and prepends: "Menu", "Dialog/Menu", "Canvas/Dialog/Menu".
  for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
  return p;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.refreshActivation(*this);
}

void SceneObject::attach(std::unique_ptr<Component> c, std::type_index type) {
  Component& ref = *c;
  // Null for an unregistered type; such a component gets no messages and cannot be found by name.
  ref.type_ = Registry::instance().find(type);
  components_.push_back(std::move(c));
  world_.componentAttached(*this, ref);
}

Component* SceneObject::addComponent(std::string_view typeName) {
  const TypeInfo* info = Registry::instance().find(typeName);
  if (!info) {
    logError("unknown component type \"{}\" on \"{}\"", typeName, path());
    return nullptr;
  }
  auto c = info->create();
  Component& ref = *c;
  ref.type_ = info;
  components_.push_back(std::move(c));
  world_.componentAttached(*this, ref);
  return &ref;
}

// Matches the exact registered name, unlike the template version, which also accepts derived
// types.
Component* SceneObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type() && c->type()->name == typeName) return c.get();
  return nullptr;
}

}  // namespace platform
