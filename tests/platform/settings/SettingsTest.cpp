// Stored settings: the contract both stores share, then what only the file store promises
// (values survive a reopen and a kill mid-write; damaged files are set aside, never lost).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

namespace platform::settings {
namespace {

namespace fs = std::filesystem;

constexpr int kUnset = -424242;  // a default no test ever writes

/// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("limo-settings-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// Keys the game uses next to keys that would break naive SQL, text handling or prefix matching.
const std::vector<std::string>& awkwardKeys() {
  static const std::vector<std::string> keys = {"Unlocked Levels",
                                                "Level1Stars",
                                                "Level10Stars",
                                                "Sfx",
                                                "sfx",
                                                "Img Num",
                                                "it's",
                                                "\"quoted\"",
                                                "'); DROP TABLE settings; --",
                                                "%",
                                                "_",
                                                "a?b",
                                                "",
                                                "ключ",
                                                "車の色",
                                                "🚗 Paint",
                                                "tab\there",
                                                "line\nbreak",
                                                std::string(300, 'k')};
  return keys;
}

const std::vector<int>& extremeValues() {
  static const std::vector<int> values = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  return values;
}

// ---- The contract of every store -------------------------------------------------------------

template <typename Store>
std::unique_ptr<Settings> makeStore(const fs::path& folder);

template <>
std::unique_ptr<Settings> makeStore<MemorySettings>(const fs::path&) {
  return std::make_unique<MemorySettings>();
}

template <>
std::unique_ptr<Settings> makeStore<SqliteSettings>(const fs::path& folder) {
  return std::make_unique<SqliteSettings>(folder / "settings.db");
}

template <typename Store>
class SettingsContract : public ::testing::Test {
 protected:
  TempDir dir_;
  std::unique_ptr<Settings> store_ = makeStore<Store>(dir_.path());
};

using StoreTypes = ::testing::Types<MemorySettings, SqliteSettings>;
TYPED_TEST_SUITE(SettingsContract, StoreTypes);

TYPED_TEST(SettingsContract, MissingKeyReadsTheDefaultPassed) {
  Settings& s = *this->store_;
  s.setInt("Unlocked Level", 7);  // a prefix of a key read, and a key that differs in case,
  s.setInt("Sfx", 1);             // must not match it
  for (int fallback : {0, 1, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(s.getInt("Unlocked Levels", fallback), fallback);
    EXPECT_EQ(s.getInt("sfx", fallback), fallback);
  }
  EXPECT_FALSE(s.hasKey("Unlocked Levels"));
  EXPECT_TRUE(s.hasKey("Unlocked Level"));
}

TYPED_TEST(SettingsContract, OverwriteKeepsTheLastValue) {
  Settings& s = *this->store_;
  s.setInt("Coins", 10);
  s.setInt("Coins", 250);
  s.setInt("Coins", 250);
  EXPECT_EQ(s.getInt("Coins", 0), 250);
  EXPECT_EQ(s.getInt("Coins", 250 + 1), 250);
  s.setInt("Coins", 0);  // a stored 0 is a value, not a missing key
  EXPECT_EQ(s.getInt("Coins", 99), 0);
  EXPECT_TRUE(s.hasKey("Coins"));
}

TYPED_TEST(SettingsContract, ExtremeValuesAndAwkwardKeysRoundTrip) {
  Settings& s = *this->store_;
  const auto& keys = awkwardKeys();
  const auto& values = extremeValues();
  for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], values[i % values.size()]);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key \"" + keys[i] + "\"");
    EXPECT_TRUE(s.hasKey(keys[i]));
    EXPECT_EQ(s.getInt(keys[i], kUnset), values[i % values.size()]);
  }
  // A default-constructed view (null data) names the empty key too.
  s.setInt(std::string_view{}, 77);
  EXPECT_EQ(s.getInt("", kUnset), 77);
  EXPECT_TRUE(s.hasKey(std::string_view{}));
}

TYPED_TEST(SettingsContract, ListenerHearsEveryWriteAfterItIsStored) {
  Settings& s = *this->store_;
  std::vector<std::pair<std::string, int>> heard;
  s.setWriteListener([&](std::string_view key, int value) {
    // The listener may read back, and must already see the value (the trace relies on it).
    EXPECT_EQ(s.getInt(key, kUnset), value);
    heard.emplace_back(std::string(key), value);
  });
  s.setInt("Mfx", 1);
  s.setInt("Mfx", 1);  // same value again: still a write
  s.setInt("Level3Stars", INT_MIN);
  const std::vector<std::pair<std::string, int>> expected = {
      {"Mfx", 1}, {"Mfx", 1}, {"Level3Stars", INT_MIN}};
  EXPECT_EQ(heard, expected);

  s.setWriteListener(nullptr);
  s.setInt("Mfx", 0);
  EXPECT_EQ(heard.size(), expected.size());
  EXPECT_EQ(s.getInt("Mfx", kUnset), 0);
}

// ---- The SQLite file store -------------------------------------------------------------------

class SqliteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { setLogToStderr(false); }
  void TearDown() override { setLogToStderr(true); }
  fs::path file() const { return dir_.path() / "settings.db"; }

  TempDir dir_;
};

TEST_F(SqliteSettingsTest, ValuesSurviveAReopen) {
  const auto& keys = awkwardKeys();
  const auto& values = extremeValues();
  {
    SqliteSettings s(dir_.path() / "nested" / "folders" / "settings.db");
    for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], values[i % values.size()]);
    s.setInt("Coins", 5);
    s.setInt("Coins", 6);
    // Each write goes through the write-ahead journal.
    EXPECT_TRUE(fs::exists(withSuffix(s.path(), "-wal")));
  }
  SqliteSettings s(dir_.path() / "nested" / "folders" / "settings.db");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key \"" + keys[i] + "\"");
    EXPECT_EQ(s.getInt(keys[i], kUnset), values[i % values.size()]);
  }
  EXPECT_EQ(s.getInt("Coins", kUnset), 6);
  EXPECT_FALSE(s.hasKey("never written"));
}

// The child process writes in a loop and reports each write that returned; it is killed at a
// random moment (also during its open). Every reported write must be there afterwards.
int writtenValue(int round, int i) {
  return static_cast<int>(0x9E3779B9u * static_cast<unsigned>(round * 10000 + i + 1));
}
std::string writtenKey(int round, int i) { return "r" + std::to_string(round) + "w" + std::to_string(i); }
constexpr int kProgressBase = 1'000'000;

[[noreturn]] void runWriter(const fs::path& file, int round, int reportFd) {
  try {
    SqliteSettings s(file);
    for (int i = 0;; ++i) {
      s.setInt(writtenKey(round, i), writtenValue(round, i));
      s.setInt("progress", round * kProgressBase + i);
      if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
}

/// Reads reports into `acks` until it holds `count` of them or the pipe closes; false on EOF.
bool readReports(int fd, std::vector<int>& acks, std::size_t count) {
  while (acks.size() < count) {
    int i = 0;
    std::size_t got = 0;
    while (got < sizeof i) {
      const ssize_t n = read(fd, reinterpret_cast<char*>(&i) + got, sizeof i - got);
      if (n == 0) return false;
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      got += static_cast<std::size_t>(n);
    }
    acks.push_back(i);
  }
  return true;
}

TEST_F(SqliteSettingsTest, KillMidWriteLoopLosesNoReturnedWrite) {
  std::mt19937 rng(0x11a0);
  std::map<std::string, int> returned;  // every reported write of every round
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::size_t waitFor = std::uniform_int_distribution<std::size_t>(0, 12)(rng);
    const int delayUs = std::uniform_int_distribution<int>(0, 3000)(rng);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      runWriter(file(), round, fds[1]);
    }
    close(fds[1]);
    std::vector<int> acks;
    const bool alive = readReports(fds[0], acks, waitFor);
    usleep(static_cast<useconds_t>(delayUs));
    kill(pid, SIGKILL);
    readReports(fds[0], acks, SIZE_MAX);  // reports sent before the kill landed
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(alive && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own, status " << status;

    for (int i : acks) returned[writtenKey(round, i)] = writtenValue(round, i);
    if (!fs::exists(file())) {
      ASSERT_TRUE(returned.empty()) << "writes were reported but the file is gone";
      continue;
    }
    ASSERT_TRUE(SqliteSettings::checkIntegrity(file()));
    LogCapture log;
    SqliteSettings s(file());
    ASSERT_FALSE(log.contains(LogLevel::Error, "settings")) << "the store was set aside";
    for (const auto& [key, value] : returned) ASSERT_EQ(s.getInt(key, kUnset), value) << key;
    if (!acks.empty()) {
      // The write after the last report may also have landed, but nothing older may show.
      const int progress = s.getInt("progress", kUnset);
      EXPECT_GE(progress, round * kProgressBase + acks.back());
      EXPECT_LE(progress, round * kProgressBase + acks.back() + 1);
    }
  }
  EXPECT_GT(returned.size(), 50u) << "the kills came too early to test much";
}

/// Writes a real store with enough rows for several pages and closes it (its journal is then
/// folded into the file), so that byte damage hits a complete database.
std::string makeRealStore(const fs::path& path) {
  {
    SqliteSettings s(path);
    for (int i = 0; i < 2000; ++i) s.setInt("old key " + std::to_string(i), i);
  }
  EXPECT_FALSE(fs::exists(withSuffix(path, "-wal")));
  return readFile(path);
}

struct Damage {
  const char* name;
  std::string (*make)(const fs::path& path);  // writes the damaged file, returns its bytes
};

const Damage kDamages[] = {
    {"random bytes",
     [](const fs::path& p) {
       writeFile(p, randomBytes(10000, 1));
       return readFile(p);
     }},
    {"truncated to half",
     [](const fs::path& p) {
       const std::string bytes = makeRealStore(p);
       writeFile(p, bytes.substr(0, bytes.size() / 2));
       return readFile(p);
     }},
    {"truncated inside the header",
     [](const fs::path& p) {
       writeFile(p, makeRealStore(p).substr(0, 60));
       return readFile(p);
     }},
    {"header overwritten",
     [](const fs::path& p) {
       std::string bytes = makeRealStore(p);
       bytes.replace(0, 16, "NotADatabase!!!!");
       writeFile(p, bytes);
       return bytes;
     }},
    {"table page overwritten",
     [](const fs::path& p) {
       std::string bytes = makeRealStore(p);
       bytes.replace(4096, 4096, randomBytes(4096, 2));
       writeFile(p, bytes);
       return bytes;
     }},
    {"freelist count wrong",  // every page reads fine: only the integrity check can tell
     [](const fs::path& p) {
       std::string bytes = makeRealStore(p);
       bytes[39] = 5;  // header bytes 36-39: number of free pages, big-endian
       writeFile(p, bytes);
       return bytes;
     }},
};

TEST_F(SqliteSettingsTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    const std::string original = damage.make(path);
    LogCapture log;
    {
      SqliteSettings s(path);
      EXPECT_TRUE(log.contains(LogLevel::Error, path.string()));
      EXPECT_FALSE(s.hasKey("old key 7"));
      EXPECT_EQ(s.getInt("old key 7", kUnset), kUnset);
      s.setInt("Coins", 40);
    }
    const fs::path aside = withSuffix(path, ".damaged-1");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(readFile(aside) == original) << "the set-aside bytes changed";
    log.clear();
    SqliteSettings reopened(path);
    EXPECT_EQ(reopened.getInt("Coins", kUnset), 40);
    EXPECT_TRUE(log.lines().empty()) << "the fresh store was set aside as well";
    EXPECT_TRUE(SqliteSettings::checkIntegrity(path));
  }
}

TEST_F(SqliteSettingsTest, RepeatedDamageNeverOverwritesAnEarlierSetAside) {
  LogCapture log;
  writeFile(file(), randomBytes(5000, 3));
  { SqliteSettings s(file()); }
  writeFile(file(), randomBytes(5000, 4));
  { SqliteSettings s(file()); }
  EXPECT_TRUE(readFile(withSuffix(file(), ".damaged-1")) == randomBytes(5000, 3));
  EXPECT_TRUE(readFile(withSuffix(file(), ".damaged-2")) == randomBytes(5000, 4));
  EXPECT_EQ(log.count(file().string()), 2);
}

TEST_F(SqliteSettingsTest, DamagedFileTakesItsJournalAlong) {
  // A journal left next to a fresh database would be replayed into it or thrown away.
  writeFile(file(), randomBytes(5000, 5));
  writeFile(withSuffix(file(), "-wal"), randomBytes(3000, 6));
  LogCapture log;
  {
    SqliteSettings s(file());
    s.setInt("Sfx", 1);
  }
  EXPECT_TRUE(readFile(withSuffix(file(), ".damaged-1-wal")) == randomBytes(3000, 6));
  SqliteSettings s(file());
  EXPECT_EQ(s.getInt("Sfx", kUnset), 1);
}

// SQLite itself leaves a 0-byte file when a process dies between creating the file and its first
// commit, so an empty file is an unfinished fresh store: there is nothing in it to keep.
TEST_F(SqliteSettingsTest, EmptyFileIsTakenAsAFreshStore) {
  writeFile(file(), "");
  LogCapture log;
  {
    SqliteSettings s(file());
    EXPECT_FALSE(s.hasKey("Coins"));
    s.setInt("Coins", 3);
  }
  SqliteSettings s(file());
  EXPECT_EQ(s.getInt("Coins", kUnset), 3);
  EXPECT_FALSE(log.contains(LogLevel::Error, "settings"));
  EXPECT_FALSE(fs::exists(withSuffix(file(), ".damaged-1")));
}

TEST_F(SqliteSettingsTest, UnusableLocationThrowsNamingThePath) {
  writeFile(dir_.path() / "plain-file", "x");
  const fs::path underFile = dir_.path() / "plain-file" / "sub" / "settings.db";
  const fs::path folderInTheWay = dir_.path() / "folder.db";
  fs::create_directories(folderInTheWay);
  for (const fs::path& path : {underFile, folderInTheWay}) {
    SCOPED_TRACE(path.string());
    LogCapture log;
    try {
      SqliteSettings s(path);
      ADD_FAILURE() << "opened a store that cannot exist";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(log.contains(LogLevel::Error, "moved it"));  // not mistaken for damage
  }
  EXPECT_TRUE(fs::is_directory(folderInTheWay));
}

// Stores in a read-only file or folder refuse to open, naming the path; "" when they all did,
// else what went wrong.
std::string writeProtectionRefused(const fs::path& dir) {
  const fs::path lockedFolder = dir / "locked";
  const fs::path lockedFile = dir / "locked-file.db";
  { SqliteSettings s(lockedFile); }
  fs::create_directories(lockedFolder);
  { SqliteSettings s(lockedFolder / "existing.db"); }
  fs::permissions(lockedFile, fs::perms::owner_read);
  fs::permissions(lockedFolder, fs::perms::owner_read | fs::perms::owner_exec);
  std::string wrong;
  for (const fs::path& path : {lockedFolder / "new.db", lockedFolder / "existing.db", lockedFile}) {
    LogCapture log;
    try {
      SqliteSettings s(path);
      wrong += path.string() + ": opened a store that cannot take writes\n";
    } catch (const std::runtime_error& e) {
      if (std::string(e.what()).find(path.string()) == std::string::npos)
        wrong += path.string() + ": the message does not name it: " + e.what() + "\n";
    }
    if (log.contains(LogLevel::Error, "moved it")) wrong += path.string() + ": mistaken for damage\n";
  }
  fs::permissions(lockedFolder, fs::perms::owner_all);  // so that the folder can be removed
  return wrong;
}

TEST_F(SqliteSettingsTest, WriteProtectionThrowsNamingThePath) {
  if (geteuid() != 0) {
    EXPECT_EQ(writeProtectionRefused(dir_.path()), "");
    return;
  }
  // Permissions do not bind root (this machine's CI runs as root): the checks run in a child
  // process that has become the unprivileged user "nobody", in a folder it owns.
  constexpr uid_t kNobody = 65534;
  const fs::path dir = dir_.path() / "as-nobody";
  fs::create_directories(dir);
  ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    std::string wrong;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      wrong = std::string("cannot become nobody: ") + std::strerror(errno);
    } else {
      try {
        wrong = writeProtectionRefused(dir);
      } catch (const std::exception& e) {
        wrong = std::string("threw: ") + e.what();
      }
    }
    ssize_t written = write(out[1], wrong.data(), wrong.size());
    _exit(written == static_cast<ssize_t>(wrong.size()) && wrong.empty() ? 0 : 1);
  }
  close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace platform::settings
