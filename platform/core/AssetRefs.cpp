/*
 * Runs bound calls by looking up the operation's name in each component's type information and
 * converting the argument to the kind it expects.
 */
#include "platform/core/AssetRefs.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

void BoundCall::invoke(bool traced) const {
  SceneObject* t = target.get();
  if (!t) return;
  // Switches the object itself, so no component is searched; an argument that is not a bool does
  // nothing.
  if (op == "SetActive") {
    if (auto* b = std::get_if<bool>(&arg)) t->setActive(*b);
    return;
  }
  World& world = t->world();
  if (traced && world.tracing())
    world.trace("call", {{"object", t->path()}, {"op", op}, {"arg", describe(arg)}});
  // An operation may destroy the target, so this reference is tested after each call before t is
  // used again.
  ObjectRef self(t);
  for (size_t i = 0; i < t->components().size(); ++i) {
    Component* c = t->components()[i].get();
    const TypeInfo* type = c->type();
    if (!type || (!component.empty() && type->name != component)) continue;
    const OpInfo* o = type->findOp(op);
    if (!o) continue;
    Value converted;
    if (o->arg != ValueKind::None && !convertValue(arg, o->arg, converted)) {
      logWarning("call \"{}\" on \"{}\": expects {}", op, t->path(), valueKindName(o->arg));
      continue;
    }
    o->call(*c, converted);
    if (!self) return;
  }
}

void invokeAll(const CallList& calls) {
  for (const BoundCall& c : calls) c.invoke();
}

}  // namespace platform
