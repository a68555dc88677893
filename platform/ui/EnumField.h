#pragma once
// Reading an enumeration field of a scene file: the value's name ("Radial360") or its number.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

namespace platform::ui {

/// Index of the name `j` holds in `names`, or `j` itself when it is an integer in range;
/// throws FieldError otherwise.
int loadEnumField(const nlohmann::json& j, std::span<const std::string_view> names);
/// "one of \"A\", \"B\" … or 0 … n−1", for error messages.
std::string enumExpected(std::span<const std::string_view> names);

}  // namespace platform::ui
