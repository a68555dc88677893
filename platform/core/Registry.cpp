/*
 * Stores component types and delivers messages by operation name. Registration fills one owning
 * list and two lookup maps; sendMessage then goes from each component to its type, finds the
 * operation, converts the argument and calls it.
 */
#include "platform/core/Registry.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

Registry& Registry::instance() {
  // Created on first use, so registrations running before main work in whatever order the source
  // files initialise.
  static Registry r;
  return r;
}

TypeInfo& Registry::add(TypeInfo info) {
  if (byName_.count(info.name)) {
    std::fprintf(stderr, "component type \"%s\" registered twice\n", info.name.c_str());
    std::abort();
  }
  // Held on the heap so its address survives growth of types_; both maps, and the builder that
  // adds fields afterwards, rely on that.
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo* p = owned.get();
  types_.push_back(std::move(owned));
  byName_[p->name] = p;
  byType_[p->type] = p;
  return *p;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

int sendMessage(SceneObject& target, std::string_view op, const Value& arg) {
  if (!target.activeInHierarchy()) return 0;
  World& world = target.world();
  if (world.tracing())
    world.trace("message", {{"object", target.path()}, {"op", std::string(op)}, {"arg", describe(arg)}});
  // Hashed once for the whole loop; findOp compares hashes before names.
  size_t hash = std::hash<std::string_view>{}(op);
  int receivers = 0;
  // A receiver may add or remove components; index, and stop if this object goes away.
  ObjectRef self(&target);
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    const TypeInfo* t = c->type();
    if (!t) continue;
    const OpInfo* o = t->findOp(op, hash);
    if (!o) continue;
    Value converted;
    // An operation without a parameter accepts a message with any argument and ignores it.
    if (o->arg == ValueKind::None) {
      converted = {};
    } else if (!convertValue(arg, o->arg, converted)) {
      logWarning("message \"{}\" to \"{}\": {} expects {}, got {}", op, target.path(), t->name,
                 valueKindName(o->arg), valueKindName(kindOf(arg)));
      // Only this component is skipped, since another may take a different kind under the same
      // name.
      continue;
    }
    o->call(*c, converted);
    ++receivers;
    // The call may have destroyed the object, and the loop condition would then read a dead
    // target. That receiver is already counted.
    if (!self) break;
  }
  return receivers;
}

}  // namespace platform
