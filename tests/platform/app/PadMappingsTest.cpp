// The player's gamepad mapping files: which are read, in which order, and what each added.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/PadMappings.h"
#include "platform/core/Log.h"

namespace platform::app {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts them back after it.
class Env {
 public:
  // Only the first call for a name saves the value, so a test may set it many times and still get
  // back what was there before it. An empty optional unsets the variable. The value is copied
  // because a later setenv may invalidate the pointer from getenv.
  void set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Also runs when an ASSERT leaves the test early. A variable that was not set before is removed,
  // not left empty.
  ~Env() {
    for (auto& [name, v] : saved_) {
      if (v)
        setenv(name.c_str(), v->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct PadMappings : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() /
      ("limo-pads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  Env env;
  LogCapture log;
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    setLogToStderr(false);
  }
  void TearDown() override {
    setLogToStderr(true);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when this
  // returns.
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

TEST_F(PadMappings, TheConfigFolderFileThenTheNamedOneEachOnce) {
  struct Case {
    std::optional<std::string> xdg, home, named;
    std::vector<fs::path> want;
  };
  const std::string d = dir.string();
  // The third case has a relative XDG_CONFIG_HOME, which is passed over for HOME/.config. In the
  // fourth neither folder is known, which leaves the named file alone.
  const Case cases[] = {
      {d + "/xdg", d + "/home", std::nullopt, {dir / "xdg/limo/gamecontrollerdb.txt"}},
      {std::nullopt, d + "/home", std::nullopt, {dir / "home/.config/limo/gamecontrollerdb.txt"}},
      {"relative/xdg", d + "/home", std::nullopt, {dir / "home/.config/limo/gamecontrollerdb.txt"}},
      {std::nullopt, std::nullopt, d + "/pads.txt", {dir / "pads.txt"}},
      {d + "/xdg", std::nullopt, d + "/pads.txt", {dir / "xdg/limo/gamecontrollerdb.txt", dir / "pads.txt"}},
      // The same file named twice is read once.
      {d + "/xdg",
       std::nullopt,
       d + "/xdg/limo/../limo/gamecontrollerdb.txt",
       {dir / "xdg/limo/gamecontrollerdb.txt"}},
  };
  // The only file this test makes: the other paths are expected in the list although nothing is
  // there.
  write(dir / "xdg/limo/gamecontrollerdb.txt", "");
  for (const Case& c : cases) {
    // All three are set or unset for each case, so neither the case before nor the machine's own
    // environment shows through.
    env.set("XDG_CONFIG_HOME", c.xdg);
    env.set("HOME", c.home);
    env.set("SDL_GAMECONTROLLERCONFIG_FILE", c.named);
    std::vector<PadMappingFile> files = padMappingFiles();
    // Stops the test on a wrong count, as the loop below indexes `want` by the same number.
    ASSERT_EQ(files.size(), c.want.size()) << c.named.value_or("-");
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].path, c.want[i]);
      // Only the config folder's file may be missing without a word. A named file may not, even
      // when it comes first, as pads.txt does in the fourth case.
      EXPECT_EQ(files[i].quietWhenMissing, i == 0 && c.xdg.value_or(c.home.value_or("")).size() > 0 &&
                                               files[i].path.filename() == "gamecontrollerdb.txt");
    }
  }
}

TEST_F(PadMappings, EachFileSaysHowManyItAddedOrWhyItWasRefused) {
  // Two pads for this system, one for another, a comment and a line that is no mapping.
  write(dir / "pads.txt",
        "# my pads\n"
        "03000000aaaa00000000000001000000,Test Pad One,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n"
        "03000000aaaa00000000000002000000,Test Pad Two,a:b1,b:b0,leftx:a0,lefty:a1,platform:Linux,\n"
        "03000000aaaa00000000000003000000,Test Pad Three,a:b0,platform:Windows,\n"
        "not a mapping\n");
  fs::create_directories(dir / "folder.txt");
  // The second field is `quietWhenMissing`. The files that can't be read come first, which shows
  // that they don't keep pads.txt from being added.
  int added = addPadMappings({{dir / "quiet-missing.txt", true},
                              {dir / "missing.txt", false},
                              {dir / "folder.txt", false},
                              {dir / "pads.txt", false}});
  // Pads One and Two. The count of 4 lines takes in the Windows pad and the line that is no
  // mapping, but not the comment.
  EXPECT_EQ(added, 2);
  EXPECT_TRUE(log.contains(fmt::format("{} added 2 of its 4 lines", (dir / "pads.txt").string())));
  EXPECT_TRUE(log.contains(LogLevel::Warning, fmt::format("{} was not read: there is no such file",
                                                          (dir / "missing.txt").string())));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "folder.txt was not read: it is not a file"));
  EXPECT_FALSE(log.contains("quiet-missing"));

  // Read again, the same pads are known already: nothing new.
  log.clear();
  // The log was cleared first so that only this second reading can supply the message; the lines
  // are still counted as 4.
  EXPECT_EQ(addPadMappings({{dir / "pads.txt", false}}), 0);
  EXPECT_TRUE(log.contains("added 0 of its 4 lines"));
}

}  // namespace
}  // namespace platform::app
