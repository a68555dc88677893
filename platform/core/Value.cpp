/*
 * Names, prints and converts the variant that carries one argument. The kind is simply the
 * variant's index, and printing and converting branch on it. References are resolved when printed,
 * and one without a live target reads as "null".
 */
#include "platform/core/Value.h"

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

// The cast holds only while ValueKind lists its entries in the same order as the alternatives of
// Value; change both together.
ValueKind kindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }

const char* valueKindName(ValueKind k) {
  switch (k) {
    case ValueKind::None:
      return "none";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int:
      return "int";
    case ValueKind::Float:
      return "float";
    case ValueKind::Text:
      return "text";
    case ValueKind::Vector:
      return "vector";
    case ValueKind::Object:
      return "object";
    case ValueKind::Component:
      return "component";
  }
  return "?";
}

std::string describe(const Value& v) {
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vec3 p) const { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }
    std::string operator()(const ObjectRef& r) const {
      SceneObject* o = r.get();
      return o ? o->path() : "null";
    }
    std::string operator()(const Ref<Component>& r) const {
      Component* c = r.get();
      return c ? c->object().path() + ":" + std::string(c->typeName()) : "null";
    }
  };
  return std::visit(V{}, v);
}

bool convertValue(const Value& in, ValueKind want, Value& out) {
  ValueKind have = kindOf(in);
  if (have == want) {
    out = in;
    return true;
  }
  if (want == ValueKind::Float && have == ValueKind::Int) {
    out = static_cast<float>(std::get<int>(in));
    return true;
  }
  if (want == ValueKind::Int && have == ValueKind::Float) {
    float f = std::get<float>(in);
    // A float becomes an int only when it has no fraction: 3.0 gives 3, while 2.5 truncates to 2,
    // differs from 2.5 and is refused. On false, out is left untouched.
    if (f == static_cast<float>(static_cast<int>(f))) {
      out = static_cast<int>(f);
      return true;
    }
  }
  return false;
}

}  // namespace platform
