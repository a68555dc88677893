#pragma once
// Stored settings kept in memory only, for tests and runs that must leave no files behind.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/settings/Settings.h"

namespace platform::settings {

/// A Settings store that lives and dies with the object; writes are "durable" for its lifetime.
class MemorySettings final : public Settings {
 public:
  /// The value under `key`, or `defaultValue` when missing.
  int getInt(std::string_view key, int defaultValue) const override;
  /// Stores `value` under `key` and tells the write listener.
  void setInt(std::string_view key, int value) override;
  /// True when `key` has been written.
  bool hasKey(std::string_view key) const override;

 private:
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace platform::settings
