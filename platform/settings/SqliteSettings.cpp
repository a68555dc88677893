#include "platform/settings/SqliteSettings.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform::settings {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps beside the database; they travel with it when it is set aside, since a stale
// journal next to a fresh database would be replayed into it (or deleted by SQLite).
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kSelectSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

/// Raised while opening when the file holds something other than a sound store.
class DamagedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(sqlite3* db, int rc) {
  return fmt::format("{} (code {})", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

/// Throws DamagedStore for codes that mean a broken file, std::runtime_error for the others.
void check(sqlite3* db, int rc, std::string_view doing, const fs::path& path) {
  if (rc == SQLITE_OK) return;
  if (isDamage(rc)) throw DamagedStore(describe(db, rc));
  throw std::runtime_error(fmt::format("settings: cannot {} {}: {}", doing, path.string(), describe(db, rc)));
}

/// Runs `sql`, appending the first column of each result row to `rows` as text.
int queryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Runs SQLite's full integrity check; an empty string means the file is sound.
std::string integrityProblem(sqlite3* db, int& rc) {
  std::vector<std::string> rows;
  rc = queryColumn(db, "PRAGMA integrity_check", rows);
  if (rc != SQLITE_OK) return describe(db, rc);
  if (rows.size() == 1 && rows.front() == "ok") return {};
  if (rows.empty()) return "integrity check gave no result";
  std::string first = rows.front();  // may span lines; the log line must not
  for (char& c : first) {
    if (c == '\n') c = ' ';
  }
  return "integrity check: " + first;
}

/// Binds a key as parameter 1. The text is not copied: the caller resets the statement before
/// the key goes away.
void bindKey(sqlite3* db, sqlite3_stmt* statement, std::string_view key, const fs::path& path) {
  if (key.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error(fmt::format("settings: key of {} bytes is too long", key.size()));
  }
  // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
  const char* text = key.data() != nullptr ? key.data() : "";
  const int rc = sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) {
    throw std::runtime_error(
        fmt::format("settings: cannot use a key in {}: {}", path.string(), describe(db, rc)));
  }
}

/// Leaves a reused statement reset and unbound however the call ends.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool nameTaken(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  // An unreadable status counts as taken: never risk renaming over something.
  return ec ? ec != std::errc::no_such_file_or_directory : fs::exists(status);
}

/// Looks at the file header before SQLite opens the file: on a file that is plainly not a
/// database SQLite would throw away the journal files beside it, which must travel with it.
std::string headerProblem(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};  // missing, or for SQLite to refuse
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size == 0) return {};                      // an empty file is a database that has no pages yet
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating zero
  static constexpr std::size_t kHeaderSize = 100;
  char header[kHeaderSize] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(header, kHeaderSize);
  if (!in && in.gcount() == 0) return {};  // unreadable: let SQLite report it
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return "the file is not a database";
  const bool cutShort = static_cast<std::size_t>(in.gcount()) < kHeaderSize;
  return cutShort ? "the database header is cut short" : "";
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

}  // namespace

void SqliteSettings::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettings::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteSettings::SqliteSettings(fs::path path) : path_(std::move(path)) {
  const fs::path folder = path_.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      throw std::runtime_error(fmt::format("settings: cannot create the folder {} for {}: {}",
                                           folder.string(), path_.string(), ec.message()));
    }
  }
  try {
    open();
    return;
  } catch (const DamagedStore& damage) {
    close();
    const fs::path aside = setAside();
    logError("settings: {} is damaged ({}); moved it to {} and started a fresh store", path_.string(),
             damage.what(), aside.string());
  }
  try {
    open();
  } catch (const DamagedStore& damage) {
    close();
    throw std::runtime_error(
        fmt::format("settings: a fresh store at {} is unusable: {}", path_.string(), damage.what()));
  }
}

SqliteSettings::~SqliteSettings() = default;

void SqliteSettings::open() {
  const std::string file = path_.string();
  if (std::string problem = headerProblem(path_); !problem.empty()) throw DamagedStore(problem);
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(
      file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);  // the handle needs closing even when the open failed
  check(db_.get(), openRc, "open", path_);
  sqlite3* db = db_.get();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite quietly falls back to read-only for a write-protected file; writes would fail later.
  if (sqlite3_db_readonly(db, "main") == 1) {
    throw std::runtime_error(fmt::format("settings: {} is not writable", file));
  }

  int rc = SQLITE_OK;
  const std::string problem = integrityProblem(db, rc);
  if (rc != SQLITE_OK) check(db, rc, "read", path_);
  if (!problem.empty()) throw DamagedStore(problem);

  std::vector<std::string> mode;
  check(db, queryColumn(db, "PRAGMA journal_mode = WAL", mode), "set the journal of", path_);
  if (mode.empty() || mode.front() != "wal") {
    logWarning("settings: {} cannot use a write-ahead journal (mode {}); writes still commit at once", file,
               mode.empty() ? std::string("unknown") : mode.front());
  }
  // FULL syncs the journal on every commit: in WAL mode NORMAL could lose the last commits on
  // power loss, which would break "durable when setInt returns".
  check(db, sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr), "configure", path_);
  check(db,
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS settings ("
                     "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr),
        "create the table in", path_);

  const auto prepare = [&](const char* sql, std::unique_ptr<sqlite3_stmt, StatementFinalizer>& out) {
    sqlite3_stmt* statement = nullptr;
    const int prepareRc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    // Our SQL is fixed, so a plain error here means a table of another shape under our name.
    if ((prepareRc & 0xff) == SQLITE_ERROR) {
      throw DamagedStore("unexpected table layout: " + describe(db, prepareRc));
    }
    check(db, prepareRc, "prepare statements for", path_);
  };
  prepare(kSelectSql, select_);
  prepare(kUpsertSql, upsert_);
}

void SqliteSettings::close() {
  select_.reset();
  upsert_.reset();
  db_.reset();
}

fs::path SqliteSettings::setAside() const {
  fs::path aside;
  for (int n = 1;; ++n) {
    if (n > 100000) {
      throw std::runtime_error(fmt::format("settings: no free name to set {} aside", path_.string()));
    }
    aside = withSuffix(path_, fmt::format(".damaged-{}", n));
    bool taken = nameTaken(aside);
    for (const char* suffix : kSidecarSuffixes) {
      taken = taken || nameTaken(withSuffix(aside, suffix));
    }
    if (!taken) break;
  }
  const auto move = [&](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      throw std::runtime_error(fmt::format("settings: cannot move damaged {} aside to {}: {}", from.string(),
                                           to.string(), ec.message()));
    }
  };
  move(path_, aside);
  for (const char* suffix : kSidecarSuffixes) {
    const fs::path sidecar = withSuffix(path_, suffix);
    if (nameTaken(sidecar)) move(sidecar, withSuffix(aside, suffix));
  }
  return aside;
}

SqliteSettings::Found SqliteSettings::find(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3* db = db_.get();
  sqlite3_stmt* statement = select_.get();
  const StatementReset reset(statement);
  bindKey(db, statement, key, path_);
  const int rc = sqlite3_step(statement);
  Found found;
  if (rc == SQLITE_ROW) {
    found.present = true;
    found.isInteger = sqlite3_column_type(statement, 0) == SQLITE_INTEGER;
    found.value = sqlite3_column_int64(statement, 0);
  } else if (rc != SQLITE_DONE) {
    throw std::runtime_error(
        fmt::format("settings: cannot read \"{}\" from {}: {}", key, path_.string(), describe(db, rc)));
  }
  return found;
}

int SqliteSettings::getInt(std::string_view key, int defaultValue) const {
  const Found found = find(key);
  if (!found.present) return defaultValue;
  // Only int32 values are ever written here; anything else came from outside the game.
  if (!found.isInteger || found.value < INT_MIN || found.value > INT_MAX) {
    logWarning("settings: \"{}\" in {} does not hold a 32-bit integer; reading {}", key, path_.string(),
               defaultValue);
    return defaultValue;
  }
  return static_cast<int>(found.value);
}

void SqliteSettings::setInt(std::string_view key, int value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3* db = db_.get();
    sqlite3_stmt* statement = upsert_.get();
    const StatementReset reset(statement);
    bindKey(db, statement, key, path_);
    int rc = sqlite3_bind_int(statement, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
      throw std::runtime_error(
          fmt::format("settings: cannot store \"{}\" in {}: {}", key, path_.string(), describe(db, rc)));
    }
  }
  notifyWrite(key, value);
}

bool SqliteSettings::hasKey(std::string_view key) const { return find(key).present; }

bool SqliteSettings::checkIntegrity(const fs::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, DbCloser> db(raw);
  if (rc != SQLITE_OK) return false;
  int checkRc = SQLITE_OK;
  return integrityProblem(db.get(), checkRc).empty();
}

}  // namespace platform::settings
