/*
 * Fills caller-owned floats from a JSON object through a table of names and pointers, and turns
 * bad input into errors that say which object, and where possible which key, was at fault.
 */
#include "platform/physics/detail/FloatObjectField.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Registry.h"

namespace platform::physics::detail {

void loadFloatObject(const nlohmann::json& j, const char* what,
                     std::initializer_list<std::pair<const char*, float*>> members, LoadContext& ctx) {
  std::string keys;
  for (const auto& m : members) keys += std::string(keys.empty() ? "" : ", ") + m.first;
  if (!j.is_object())
    throw FieldError(std::string("expected ") + what + " {" + keys + "}, found " + j.dump());
  // Members are written as their keys are met, so when a later key throws, the earlier ones have
  // already changed.
  for (const auto& [key, value] : j.items()) {
    float* target = nullptr;
    for (const auto& m : members)
      if (key == m.first) target = m.second;
    if (!target)
      throw FieldError(std::string(what) + " has unknown key \"" + key + "\" (keys: " + keys + ")");
    try {
      platform::loadField(*target, value, ctx);
    } catch (const FieldError& e) {
      throw FieldError(std::string(what) + " key \"" + key + "\": " + e.what());
    }
  }
}

}  // namespace platform::physics::detail
