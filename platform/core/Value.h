#pragma once
// The one argument a message by name, a bound call or a scenario step can carry.

#include <string>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

/// None, bool, int, float, text, vector, object or component.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, ObjectRef, Ref<Component>>;

/// Kind of value an operation takes, for load-time checks of bound calls.
enum class ValueKind { None, Bool, Int, Float, Text, Vector, Object, Component };

ValueKind kindOf(const Value& v);
const char* valueKindName(ValueKind k);
/// Readable form for logs, traces and failed checks.
std::string describe(const Value& v);

/// Conversions used when a value reaches an operation of a given kind: ints widen to floats,
/// anything else must match. Returns false when it cannot convert.
bool convertValue(const Value& in, ValueKind want, Value& out);

}  // namespace platform
