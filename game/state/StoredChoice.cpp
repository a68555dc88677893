#include "game/state/StoredChoice.h"

#include "platform/core/Log.h"

namespace game::state {

platform::SceneObject* storedChoice(const std::vector<platform::ObjectRef>& list, int index, std::string_view what,
                                    std::string_view key, std::string_view who) {
  if (list.empty()) {
    platform::logWarning("{}: no {} to show", who, what);
    return nullptr;
  }
  if (index < 0 || index >= static_cast<int>(list.size())) {
    platform::logWarning("{}: stored \"{}\" points at {} {} of {}; using the first", who, key, what, index,
                         list.size());
    index = 0;
  }
  return list[static_cast<size_t>(index)].get();
}

}  // namespace game::state
