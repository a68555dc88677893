/*
 * Reads scene-file JSON into typed fields and sets fields from run-time Values. Each loader checks
 * the shape of its JSON first and reports a mismatch by throwing FieldError with what was expected
 * and what was found. References go through the LoadContext, which turns paths into objects and
 * checks asset names. A bound call is checked furthest: its operation and argument are tried
 * against the target's components at load.
 */
#include "platform/core/ValueConvert.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace platform {

using nlohmann::json;

namespace {
// Marked noreturn so that functions ending in it, such as argFromJson, need no return value after
// the call.
[[noreturn]] void wrong(const std::string& expected, const json& j) {
  throw FieldError("expected " + expected + ", found " + j.dump());
}

float number(const json& j, const std::string& expected) {
  if (!j.is_number()) wrong(expected, j);
  return j.get<float>();
}

// Null and "" both come back empty, which the reference loaders take as no reference; other JSON
// that is not text is an error.
std::string nameOrEmpty(const json& j, const std::string& expected) {
  if (j.is_null()) return {};
  if (!j.is_string()) wrong(expected, j);
  return j.get<std::string>();
}
}  // namespace

void loadField(bool& out, const json& j, LoadContext&) {
  if (!j.is_boolean()) wrong("bool", j);
  out = j.get<bool>();
}

void loadField(int& out, const json& j, LoadContext&) {
  if (!j.is_number_integer()) wrong("integer", j);
  // Read as 64 bits first, so that 3000000000 is caught by the range test instead of being
  // narrowed into a wrong int.
  auto v = j.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) wrong("32-bit integer", j);
  out = static_cast<int>(v);
}

void loadField(float& out, const json& j, LoadContext&) { out = number(j, "number"); }

void loadField(std::string& out, const json& j, LoadContext&) {
  if (!j.is_string()) wrong("text", j);
  out = j.get<std::string>();
}

void loadField(Vec2& out, const json& j, LoadContext&) {
  if (!j.is_array() || j.size() != 2) wrong("vector [x, y]", j);
  out = {number(j[0], "vector [x, y]"), number(j[1], "vector [x, y]")};
}

void loadField(Vec3& out, const json& j, LoadContext&) {
  const std::string e = "vector [x, y, z]";
  if (!j.is_array() || j.size() != 3) wrong(e, j);
  out = {number(j[0], e), number(j[1], e), number(j[2], e)};
}

void loadField(Color& out, const json& j, LoadContext&) {
  const std::string e = "colour [r, g, b] or [r, g, b, a] (0 to 1) or \"#rrggbb\"";
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') wrong(e, j);
    auto hex = [&](size_t at) {
      try {
        // Each pair of digits is scaled from 0..255 to 0..1: in "#ff8000" the pairs give 1,
        // 128/255 (about 0.5) and 0. Nine characters add an alpha pair at position 7; with seven,
        // alpha is 1.
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
      } catch (...) {
        // stoi throws its own exception types; turning them into FieldError keeps one error type
        // for bad fields.
        wrong(e, j);
      }
    };
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) wrong(e, j);
  out = {number(j[0], e), number(j[1], e), number(j[2], e), j.size() == 4 ? number(j[3], e) : 1.0f};
}

void loadField(ObjectRef& out, const json& j, LoadContext& ctx) {
  std::string path = nameOrEmpty(j, "object path");
  out = path.empty() ? ObjectRef() : ctx.object(path);
}

void loadField(SpriteRef& out, const json& j, LoadContext& ctx) {
  out.name = nameOrEmpty(j, "sprite name");
  // An empty name means no sprite and is not looked up. Sounds, materials and templates below
  // follow the same rule.
  if (!out.name.empty()) ctx.checkSprite(out.name);
}

void loadField(SoundRef& out, const json& j, LoadContext& ctx) {
  out.name = nameOrEmpty(j, "sound name");
  if (!out.name.empty()) ctx.checkSound(out.name);
}

void loadField(MaterialRef& out, const json& j, LoadContext& ctx) {
  out.name = nameOrEmpty(j, "material name");
  if (!out.name.empty()) ctx.checkMaterial(out.name);
}

void loadField(TemplateRef& out, const json& j, LoadContext& ctx) {
  out.name = nameOrEmpty(j, "template name");
  if (!out.name.empty()) ctx.checkTemplate(out.name);
}

namespace {
Value argFromJson(const json& j, LoadContext& ctx) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  // Has to come before the general number test, which integers pass too. So 3 is kept as an int
  // and 3.0 as a float, and convertValue bridges them when the operation wants the other.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array() && j.size() == 3) {
    Vec3 v;
    loadField(v, j, ctx);
    return v;
  }
  // A bare string stays text, so an object reference has to be written with the key "object".
  if (j.is_object() && j.contains("object")) {
    ObjectRef r;
    loadField(r, j["object"], ctx);
    return r;
  }
  wrong("argument (none, bool, number, text, [x, y, z] or {\"object\": path})", j);
}
}  // namespace

// The target must already have its components when this runs, since the operation is looked up on
// them. The argument is stored as written; conversion is only tried here.
void loadField(BoundCall& out, const json& j, LoadContext& ctx) {
  const std::string e = "bound call {\"target\": path, \"op\": name, \"arg\": value}";
  if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string()) wrong(e, j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "target" && k != "op" && k != "arg" && k != "component")
      throw FieldError("bound call has unknown key \"" + k + "\"");
  }
  loadField(out.target, j["target"], ctx);
  out.op = j["op"].get<std::string>();
  out.component = j.contains("component") ? nameOrEmpty(j["component"], "component type") : "";
  out.arg = j.contains("arg") ? argFromJson(j["arg"], ctx) : Value{};
  SceneObject* target = out.target.get();
  if (!target) throw FieldError("bound call has no target");
  // Accepted without looking for a component operation. The argument must be a real bool, as no
  // conversion is tried.
  if (out.op == "SetActive") {
    if (kindOf(out.arg) != ValueKind::Bool) throw FieldError("SetActive takes true or false");
    return;
  }
  // The operation must exist on the target now, so that a misspelt name fails at load.
  bool found = false;
  for (const auto& c : target->components()) {
    const TypeInfo* t = c->type();
    // Components without type info, or of another type than the one named, are passed over. With
    // no type named, each component that has the operation is checked, so one that cannot take the
    // argument fails the load even if another can.
    if (!t || (!out.component.empty() && t->name != out.component)) continue;
    if (const OpInfo* op = t->findOp(out.op)) {
      Value tmp;
      if (op->arg != ValueKind::None && !convertValue(out.arg, op->arg, tmp))
        throw FieldError("operation \"" + out.op + "\" of " + t->name + " takes " + valueKindName(op->arg) +
                         ", bound with " + valueKindName(kindOf(out.arg)));
      found = true;
    }
  }
  if (!found) throw FieldError("no component of \"" + target->path() + "\" has operation \"" + out.op + "\"");
}

void loadField(Event& out, const json& j, LoadContext& ctx) {
  size_t n = jsonListSize(j);
  // Replaces the old calls, so loading twice does not append.
  out.calls.assign(n, BoundCall{});
  for (size_t i = 0; i < n; ++i) loadField(out.calls[i], j[i], ctx);
}

// Takes the first component that passes isA, in the object's component order. A null or empty path
// clears the reference.
void loadComponentRef(Ref<Component>& out, const json& j, LoadContext& ctx, const char* want,
                      bool (*isA)(const Component*)) {
  std::string path = nameOrEmpty(j, "object path of a component");
  if (path.empty()) {
    out.reset();
    return;
  }
  ObjectRef o = ctx.object(path);
  for (const auto& c : o->components()) {
    if (isA(c.get())) {
      out = Ref<Component>(c.get());
      return;
    }
  }
  throw FieldError("\"" + path + "\" has no component of the type this field needs (" + want + ")");
}

size_t jsonListSize(const json& j) {
  if (!j.is_array()) wrong("list", j);
  return j.size();
}

// Kept out of line because the header sees only the forward declaration of json. at() throws when
// i is out of range.
const json& jsonListItem(const json& j, size_t i) { return j.at(i); }

bool fromFieldValue(bool& out, const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
  return false;
}
// Goes through convertValue, so a whole float such as 4.0 is accepted, while 4.5 is refused and
// out stays unchanged.
bool fromFieldValue(int& out, const Value& v) {
  Value c;
  if (!convertValue(v, ValueKind::Int, c)) return false;
  out = std::get<int>(c);
  return true;
}
// An int widens to float here; the kinds below must match exactly.
bool fromFieldValue(float& out, const Value& v) {
  Value c;
  if (!convertValue(v, ValueKind::Float, c)) return false;
  out = std::get<float>(c);
  return true;
}
bool fromFieldValue(std::string& out, const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
  return false;
}
bool fromFieldValue(Vec3& out, const Value& v) {
  if (auto* p = std::get_if<Vec3>(&v)) return out = *p, true;
  return false;
}
bool fromFieldValue(ObjectRef& out, const Value& v) {
  if (auto* r = std::get_if<ObjectRef>(&v)) return out = *r, true;
  return false;
}

}  // namespace platform
