#pragma once
// The registry of component types: for each, its name, a factory, its fields (what scene files
// may set) and its public operations (what messages by name, button bindings and tween
// completions may call). Every type registers once, in its own source file:
//
//   LIMO_COMPONENT(AutoType) {
//     type.field("letterPause", &AutoType::letterPause)
//         .op("StopTyping", &AutoType::StopTyping);
//   }

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"
#include "platform/core/ValueConvert.h"

namespace platform {

class Component;
class SceneObject;
class LoadContext;

/// A field's value in a scene file is wrong; the loader adds file and object path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A field that scene files may set.
struct FieldInfo {
  std::string name;
  /// What the file must hold, for error messages ("float", "object reference", "list of sprite").
  std::string expected;
  /// Reads the file's value into the component; throws FieldError with the reason.
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
  /// Current value as a Value (none where the field has no single-value form).
  std::function<Value(const Component&)> get;
  /// Sets from a Value (scenario steps); false when the value does not fit.
  std::function<bool(Component&, const Value&)> set;
};

/// An operation callable by name with at most one argument.
struct OpInfo {
  std::string name;
  size_t hash = 0;
  ValueKind arg = ValueKind::None;
  std::function<void(Component&, const Value&)> call;
};

/// Everything registered about one component type.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  /// Checks a loaded component as a whole (fields that must be set, values that must not be
  /// zero); returns what is wrong, naming the field, or an empty text. Optional.
  std::function<std::string(const Component&)> check;

  const FieldInfo* findField(std::string_view field) const;
  const OpInfo* findOp(std::string_view op) const { return findOp(op, std::hash<std::string_view>{}(op)); }
  const OpInfo* findOp(std::string_view op, size_t hash) const {
    for (const OpInfo& o : ops)
      if (o.hash == hash && o.name == op) return &o;
    return nullptr;
  }
};

/// Process-wide table of component types, filled by static registration before main.
class Registry {
 public:
  static Registry& instance();
  /// Registers `info`; a second type with the same name is a programming error (aborts).
  TypeInfo& add(TypeInfo info);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

/// Fluent registration of one type's fields and operations.
template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A field of a supported type (see FieldTraits).
  template <typename M>
  TypeBuilder& field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.expected = FieldTraits<M>::expected();
    f.load = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldTraits<M>::load(static_cast<T&>(c).*member, j, ctx);
    };
    f.get = [member](const Component& c) -> Value {
      return FieldTraits<M>::toValue(static_cast<const T&>(c).*member);
    };
    f.set = [member](Component& c, const Value& v) {
      return FieldTraits<M>::fromValue(static_cast<T&>(c).*member, v);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// An operation without argument; a result, if any, is dropped.
  /// A check of the whole component after a scene file has set its fields (see TypeInfo).
  TypeBuilder& check(std::function<std::string(const T&)> fn) {
    info_.check = [fn = std::move(fn)](const Component& c) { return fn(static_cast<const T&>(c)); };
    return *this;
  }

  template <typename R>
  TypeBuilder& op(std::string name, R (T::*fn)()) {
    return addOp(std::move(name), ValueKind::None,
                 [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
  }
  /// An operation with one argument of a Value kind; a result, if any, is dropped.
  template <typename R, typename A>
  TypeBuilder& op(std::string name, R (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    return addOp(std::move(name), ArgTraits<Arg>::kind,
                 [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(ArgTraits<Arg>::from(v)); });
  }
  template <typename R>
  TypeBuilder& op(std::string name, R (T::*fn)() const) {
    return addOp(std::move(name), ValueKind::None,
                 [fn](Component& c, const Value&) { (static_cast<const T&>(c).*fn)(); });
  }
  template <typename R, typename A>
  TypeBuilder& op(std::string name, R (T::*fn)(A) const) {
    using Arg = std::decay_t<A>;
    return addOp(std::move(name), ArgTraits<Arg>::kind, [fn](Component& c, const Value& v) {
      (static_cast<const T&>(c).*fn)(ArgTraits<Arg>::from(v));
    });
  }

 private:
  TypeBuilder& addOp(std::string name, ValueKind arg, std::function<void(Component&, const Value&)> call) {
    OpInfo o;
    o.hash = std::hash<std::string_view>{}(name);
    o.name = std::move(name);
    o.arg = arg;
    o.call = std::move(call);
    info_.ops.push_back(std::move(o));
    return *this;
  }
  TypeInfo& info_;
};

namespace detail {
template <typename T>
bool registerComponent(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  info.create = [] { return std::unique_ptr<Component>(new T()); };
  TypeInfo& stored = Registry::instance().add(std::move(info));
  TypeBuilder<T> builder(stored);
  describe(builder);
  return true;
}
}  // namespace detail

/// Calls `op` with `arg` on every component of `target` that has it, if `target` is active.
/// Nothing happens where no component has it. Returns the number of receivers.
int sendMessage(SceneObject& target, std::string_view op, const Value& arg = {});

}  // namespace platform

/// Registers component type `Type` under its own name; the block that follows describes it
/// through `type` (a TypeBuilder<Type>). Use in the type's source file, in its namespace.
#define LIMO_COMPONENT(Type) LIMO_COMPONENT_NAMED(Type, #Type)
#define LIMO_COMPONENT_NAMED(Type, Name)                                       \
  static void limoDescribe_##Type(::platform::TypeBuilder<Type>& type);        \
  [[maybe_unused]] static const bool limoRegistered_##Type =                   \
      ::platform::detail::registerComponent<Type>(Name, &limoDescribe_##Type); \
  static void limoDescribe_##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& type)
