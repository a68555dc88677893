/*
 * Turns a JSON name or integer into an index into a list of names, and builds the matching text
 * for errors. The order of `names` therefore has to follow the enumeration's values.
 */
#include "platform/ui/EnumField.h"

#include <nlohmann/json.hpp>

#include "platform/core/Registry.h"

namespace platform::ui {

std::string enumExpected(std::span<const std::string_view> names) {
  std::string s = "one of";
  for (std::string_view n : names) s += " \"" + std::string(n) + "\"";
  return s + " or 0 … " + std::to_string(names.size() - 1);
}

int loadEnumField(const nlohmann::json& j, std::span<const std::string_view> names) {
  int i = 0;
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    for (std::string_view n : names) {
      if (n == s) return i;
      ++i;
    }
  } else if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    // Compared as 64-bit before narrowing, so a large number cannot wrap into range. A number
    // written with a fraction, such as 1.0, is refused too.
    if (v >= 0 && v < static_cast<int64_t>(names.size())) return static_cast<int>(v);
  }
  throw FieldError("expected " + enumExpected(names) + ", found " + j.dump());
}

}  // namespace platform::ui
