/*
 * Binds a field's C++ type to its loading, naming and conversion at compile time. For loading and
 * naming, FieldTraits sends a vector to its item type, a reference to a component type through
 * Ref<Component> and a type test, and other types to the overloads above it. ArgTraits picks the
 * Value alternative for an operation's argument, which must have been converted to that kind
 * first. A new field type needs its own loadField and fieldExpected before FieldTraits can load
 * and name it.
 */
#pragma once
// How each kind of field is read from a scene file and converted to and from a Value, and how
// operation arguments are taken from a Value. Kept out of line so that components do not
// compile the JSON library.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Value.h"

namespace platform {

class LoadContext;
class Event;

// These throw FieldError when the JSON does not fit the field. ctx serves the references: it
// resolves object paths and checks asset names.
void loadField(bool& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(int& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(float& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(std::string& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(Vec2& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(Vec3& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(Color& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(ObjectRef& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(SpriteRef& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(SoundRef& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(MaterialRef& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx);
void loadField(BoundCall& out, const nlohmann::json& j, LoadContext& ctx);
/// An event's bound calls (a list of bound calls).
void loadField(Event& out, const nlohmann::json& j, LoadContext& ctx);
/// A component reference; `isA` checks the target's type, `want` names it in errors.
void loadComponentRef(Ref<Component>& out, const nlohmann::json& j, LoadContext& ctx, const char* want,
                      bool (*isA)(const Component*));
/// List helpers: a field list must be a JSON array.
size_t jsonListSize(const nlohmann::json& j);
const nlohmann::json& jsonListItem(const nlohmann::json& j, size_t i);

// The pointer is only a type tag, passed as null and never read. There is no general fallback, so
// asking FieldTraits to name a type without an overload does not compile.
inline std::string fieldExpected(bool*) { return "bool"; }
inline std::string fieldExpected(int*) { return "integer"; }
inline std::string fieldExpected(float*) { return "number"; }
inline std::string fieldExpected(std::string*) { return "text"; }
inline std::string fieldExpected(Vec2*) { return "vector [x, y]"; }
inline std::string fieldExpected(Vec3*) { return "vector [x, y, z]"; }
inline std::string fieldExpected(Color*) { return "colour [r, g, b, a]"; }
inline std::string fieldExpected(ObjectRef*) { return "object reference"; }
inline std::string fieldExpected(SpriteRef*) { return "sprite name"; }
inline std::string fieldExpected(SoundRef*) { return "sound name"; }
inline std::string fieldExpected(MaterialRef*) { return "material name"; }
inline std::string fieldExpected(TemplateRef*) { return "template name"; }
inline std::string fieldExpected(BoundCall*) { return "bound call"; }
inline std::string fieldExpected(Event*) { return "list of bound calls"; }

inline Value toFieldValue(bool v) { return v; }
inline Value toFieldValue(int v) { return v; }
inline Value toFieldValue(float v) { return v; }
inline Value toFieldValue(const std::string& v) { return v; }
inline Value toFieldValue(Vec3 v) { return v; }
inline Value toFieldValue(const ObjectRef& v) { return v; }
// Asset references read as their names, so the kind is Text. The way back is not offered:
// fromFieldValue has no overload for them and returns false.
inline Value toFieldValue(const SpriteRef& v) { return v.name; }
inline Value toFieldValue(const SoundRef& v) { return v.name; }
inline Value toFieldValue(const MaterialRef& v) { return v.name; }
inline Value toFieldValue(const TemplateRef& v) { return v.name; }
// Types without a Value form, such as Vec2, Color, lists and events, read as None. An overload
// above wins over this template when both match equally well.
template <typename M>
Value toFieldValue(const M&) {
  return {};
}

bool fromFieldValue(bool& out, const Value& v);
bool fromFieldValue(int& out, const Value& v);
bool fromFieldValue(float& out, const Value& v);
bool fromFieldValue(std::string& out, const Value& v);
bool fromFieldValue(Vec3& out, const Value& v);
bool fromFieldValue(ObjectRef& out, const Value& v);
// Fallback for types that cannot be set from a Value: it returns false and leaves the field alone.
template <typename M>
bool fromFieldValue(M&, const Value&) {
  return false;
}

// Detects Ref<T> and exposes T as Target, so that FieldTraits can test and cast to the component
// type.
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
// Does the same for std::vector, with Item as the element type.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Item = T;
};

/// Reading, describing and converting a field of type M.
template <typename M>
struct FieldTraits {
  static std::string expected() {
    // Recurses through nested lists: a vector of vectors of float gives "list of list of number".
    if constexpr (IsVector<M>::value) {
      return "list of " + FieldTraits<typename IsVector<M>::Item>::expected();
    } else if constexpr (IsRef<M>::value && !std::is_same_v<M, ObjectRef>) {
      // ObjectRef is held out of this branch because it points to an object, not a component, and
      // has its own overloads.
      return "component reference";
    } else {
      return fieldExpected(static_cast<M*>(nullptr));
    }
  }
  static void load(M& out, const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (IsVector<M>::value) {
      size_t n = jsonListSize(j);
      // Clearing before resizing gives default items, so nothing of the old list shows through. If
      // an item throws, the list stays partly loaded.
      out.clear();
      out.resize(n);
      for (size_t i = 0; i < n; ++i)
        FieldTraits<typename IsVector<M>::Item>::load(out[i], jsonListItem(j, i), ctx);
    } else if constexpr (IsRef<M>::value && !std::is_same_v<M, ObjectRef>) {
      using T = typename IsRef<M>::Target;
      Ref<Component> any;
      // The search is out of line and knows nothing of T, so the type test is handed over as a
      // function pointer; the lambda must capture nothing for that to work. The text from typeid
      // is implementation-defined and serves messages only.
      loadComponentRef(any, j, ctx, typeid(T).name(),
                       [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
      // The type test has already passed, so static_cast is enough; an empty reference gives a
      // null pointer.
      out = M(static_cast<T*>(any.get()));
    } else {
      loadField(out, j, ctx);
    }
  }
  static Value toValue(const M& m) {
    if constexpr (IsRef<M>::value && !std::is_same_v<M, ObjectRef>) {
      // Widens to Ref<Component>, the one alternative Value has for components.
      return Ref<Component>(m.get());
    } else {
      return toFieldValue(m);
    }
  }
  static bool fromValue(M& m, const Value& v) {
    if constexpr (IsRef<M>::value && !std::is_same_v<M, ObjectRef>) {
      using T = typename IsRef<M>::Target;
      if (const auto* r = std::get_if<Ref<Component>>(&v)) {
        // A reference without a live target and a component of another type both fail this cast:
        // false is returned and m keeps its value.
        if (auto* t = dynamic_cast<T*>(r->get())) {
          m = M(t);
          return true;
        }
      }
      return false;
    } else {
      return fromFieldValue(m, v);
    }
  }
};

/// Taking an operation's argument from a Value (already converted to `kind`).
template <typename A>
struct ArgTraits;
// Other argument types have no specialisation, so an operation taking one does not compile. from
// needs the Value to hold exactly this kind, because std::get throws std::bad_variant_access
// otherwise.
template <>
struct ArgTraits<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static bool from(const Value& v) { return std::get<bool>(v); }
};
template <>
struct ArgTraits<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static int from(const Value& v) { return std::get<int>(v); }
};
template <>
struct ArgTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static float from(const Value& v) { return std::get<float>(v); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::Text;
  // Refers to the text inside v, so it is valid only while v lives and is unchanged.
  static const std::string& from(const Value& v) { return std::get<std::string>(v); }
};
template <>
struct ArgTraits<Vec3> {
  static constexpr ValueKind kind = ValueKind::Vector;
  static Vec3 from(const Value& v) { return std::get<Vec3>(v); }
};
template <>
struct ArgTraits<ObjectRef> {
  static constexpr ValueKind kind = ValueKind::Object;
  static ObjectRef from(const Value& v) { return std::get<ObjectRef>(v); }
};
template <>
struct ArgTraits<SceneObject*> {
  static constexpr ValueKind kind = ValueKind::Object;
  // Shares its kind with ObjectRef but resolves the reference at the call, so the operation
  // receives null when the target is gone.
  static SceneObject* from(const Value& v) { return std::get<ObjectRef>(v).get(); }
};
template <>
struct ArgTraits<Component*> {
  static constexpr ValueKind kind = ValueKind::Component;
  // Resolved at the call like the object above, with null for a component that is gone.
  static Component* from(const Value& v) { return std::get<Ref<Component>>(v).get(); }
};

}  // namespace platform
