#pragma once
// The stored settings: a persistent store of signed 32-bit integers under text keys. Keys are
// case-sensitive byte strings; nothing is ever deleted. Implementations commit each write before
// returning it, so a value whose write has returned survives a crash or restart.

#include <functional>
#include <string_view>
#include <utility>

namespace platform::settings {

/// Interface of a key-to-integer store; the game reads and writes all its persistent state here.
class Settings {
 public:
  /// Called after every write has been committed, with the key and the value written.
  using WriteListener = std::function<void(std::string_view key, int value)>;

  Settings() = default;
  virtual ~Settings() = default;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  /// The value stored under `key`, or `defaultValue` when the key has never been written.
  virtual int getInt(std::string_view key, int defaultValue) const = 0;
  /// Stores `value` under `key`; when this returns the value is durable. Throws on storage failure.
  virtual void setInt(std::string_view key, int value) = 0;
  /// True when `key` has been written at least once.
  virtual bool hasKey(std::string_view key) const = 0;

  /// Installs the listener told of every committed write (replacing any earlier one); an empty
  /// function removes it. The listener may read the store.
  void setWriteListener(WriteListener listener) { listener_ = std::move(listener); }

 protected:
  /// Implementations call this after a write is committed, outside any lock of theirs.
  void notifyWrite(std::string_view key, int value) const {
    if (listener_) listener_(key, value);
  }

 private:
  WriteListener listener_;
};

}  // namespace platform::settings
