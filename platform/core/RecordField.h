#pragma once
// Reading a scene-file object whose keys are the members of a plain record held by a component
// ({"min": 1, "max": 10, "current": 3}), each member read as a field of its own type would be
// (numbers, texts, vectors, references, enumerations, lists of those, other records). A type
// gives scene files its records with a loadField overload beside it that calls loadRecord.

#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/ValueConvert.h"

namespace platform {

class LoadContext;

/// One key of a record and the member it sets.
class RecordMember {
 public:
  template <typename M>
  RecordMember(const char* key, M& member)
      : key_(key), load_([&member](const nlohmann::json& j, LoadContext& ctx) {
          FieldTraits<M>::load(member, j, ctx);
        }) {}

  const char* key() const { return key_; }
  void load(const nlohmann::json& j, LoadContext& ctx) const { load_(j, ctx); }

 private:
  const char* key_;
  std::function<void(const nlohmann::json&, LoadContext&)> load_;
};

/// Sets each member named in `j` (an object); keys left out keep their values. Throws
/// FieldError naming `what` when `j` is not an object, a key is unknown or a value is wrong.
void loadRecord(const nlohmann::json& j, const std::string& what, std::initializer_list<RecordMember> members,
                LoadContext& ctx);

}  // namespace platform
