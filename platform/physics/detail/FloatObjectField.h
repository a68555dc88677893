#pragma once
// Reading a scene-file object whose keys are number members ({"spring": 35000, …}).

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <utility>

namespace platform {
class LoadContext;
}

namespace platform::physics::detail {

/// Sets each member named in `j` (an object); keys left out keep their values. Throws
/// FieldError naming `what` when `j` is not an object, a key is unknown or a value no number.
void loadFloatObject(const nlohmann::json& j, const char* what,
                     std::initializer_list<std::pair<const char*, float*>> members, LoadContext& ctx);

}  // namespace platform::physics::detail
