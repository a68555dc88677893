/*
 * Matches each key of a JSON object to a listed member and lets that member load the value.
 */
#include "platform/core/RecordField.h"

#include <nlohmann/json.hpp>

#include "platform/core/Registry.h"

namespace platform {

void loadRecord(const nlohmann::json& j, const std::string& what, std::initializer_list<RecordMember> members,
                LoadContext& ctx) {
  std::string keys;
  for (const RecordMember& m : members) keys += (keys.empty() ? "" : ", ") + std::string(m.key());
  if (!j.is_object()) throw FieldError("expected " + what + " {" + keys + "}, found " + j.dump());
  // Members load as keys are visited, so those set before a bad key keep their new values.
  for (const auto& [key, value] : j.items()) {
    const RecordMember* member = nullptr;
    for (const RecordMember& m : members)
      if (key == m.key()) member = &m;
    if (!member) throw FieldError(what + " has unknown key \"" + key + "\" (keys: " + keys + ")");
    try {
      // Nested records add their own prefix at each level, so the message spells out the route to
      // the bad value.
      member->load(value, ctx);
    } catch (const FieldError& e) {
      throw FieldError(what + " key \"" + key + "\": " + e.what());
    }
  }
}

}  // namespace platform
