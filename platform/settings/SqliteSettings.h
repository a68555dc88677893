#pragma once
// Stored settings in an SQLite file: one table of integers by text key, a write-ahead journal and
// a full sync on every commit, so each write is on disk when setInt returns. A file that is not a
// sound store is set aside (renamed, never deleted) with an error log line and a fresh one starts.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/settings/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::settings {

/// Settings kept in an SQLite database file. Reads and writes may come from several threads; set
/// the write listener before sharing the store.
class SqliteSettings final : public Settings {
 public:
  /// Opens or creates the store at `path`, creating missing parent folders. A damaged file is moved
  /// to "<path>.damaged-<n>" (n = 1, 2, ...) with its journal files. Throws std::runtime_error,
  /// naming the path, when the store cannot be opened at all (folder or file not writable, ...).
  explicit SqliteSettings(std::filesystem::path path);
  ~SqliteSettings() override;

  /// The value under `key`, or `defaultValue` when missing. Throws std::runtime_error on a read
  /// error.
  int getInt(std::string_view key, int defaultValue) const override;
  /// Stores and commits `value` under `key`, then tells the write listener. Throws on failure.
  void setInt(std::string_view key, int value) override;
  /// True when `key` has been written.
  bool hasKey(std::string_view key) const override;

  /// The database file this store uses.
  const std::filesystem::path& path() const { return path_; }

  /// True when `path` is an SQLite database that passes SQLite's integrity check. Never creates
  /// the file; for tests and diagnostics.
  static bool checkIntegrity(const std::filesystem::path& path);

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  /// What a lookup found: whether a row exists, and its stored value if it is an integer.
  struct Found {
    bool present = false;
    bool isInteger = false;
    long long value = 0;
  };

  void open();
  void close();
  std::filesystem::path setAside() const;
  Found find(std::string_view key) const;

  std::filesystem::path path_;
  mutable std::mutex mutex_;
  // Declared before the statements so that they are finalised first.
  std::unique_ptr<sqlite3, DbCloser> db_;
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> select_;
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> upsert_;
};

}  // namespace platform::settings
