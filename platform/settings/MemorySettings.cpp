/*
 * Keeps integers in an ordered map and reports each write to the listener.
 */
#include "platform/settings/MemorySettings.h"

namespace platform::settings {

int MemorySettings::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void MemorySettings::setInt(std::string_view key, int value) {
  // The map's transparent comparator looks up a string_view directly, so a std::string is built
  // only for a new key.
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  notifyWrite(key, value);
}

bool MemorySettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace platform::settings
