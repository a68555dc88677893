// The window's own settings file and the command line's overrides.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/WindowSettings.h"

namespace platform::app {
namespace {

namespace fs = std::filesystem;

// Every test gets a directory of its own, removed before and after, so no settings file left by
// one run can reach another.
class WindowSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the tests apart. The seed is 0 unless gtest shuffles, so the path can
    // repeat from run to run.
    dir_ = fs::temp_directory_path() /
           ("limo-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // Neither directory is made here, so a load before write() meets a missing file, and save()
    // has to create "sub" itself.
    file_ = dir_ / "sub" / "window.json";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& text) {
    fs::create_directories(file_.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. A second write() replaces the first.
    std::ofstream(file_) << text;
  }
  fs::path dir_, file_;
};

TEST_F(WindowSettingsFile, MissingGivesDefaultsAndSaveReadsBack) {
  std::vector<std::string> problems;
  WindowSettings s = WindowSettings::load(file_, problems);
  EXPECT_EQ(s, WindowSettings{});
  EXPECT_TRUE(problems.empty());
  s.fullscreen = true;
  s.width = 1600;
  s.height = 900;
  s.vsync = false;
  s.frameCap = FrameCap::Fps30;
  s.uiScale = 1.5f;
  std::string why;
  ASSERT_TRUE(s.save(file_, why)) << why;
  EXPECT_EQ(WindowSettings::load(file_, problems), s);
  EXPECT_TRUE(problems.empty());
}

TEST_F(WindowSettingsFile, WrongValuesKeepTheirDefaultsAndAreReported) {
  // Every key but height is wrong: too small, wrong type, no such cap, out of range, unknown. That
  // makes five problems, and height must still be taken.
  write(R"({"width": 100, "height": 800, "vsync": "yes", "frameCap": 45, "uiScale": 9, "colour": 1})");
  std::vector<std::string> problems;
  WindowSettings s = WindowSettings::load(file_, problems);
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 800);
  EXPECT_TRUE(s.vsync);
  EXPECT_EQ(s.frameCap, FrameCap::Display);
  EXPECT_EQ(s.uiScale, 1.0f);
  ASSERT_EQ(problems.size(), 5u);
  // The order counts too: width is reported first and the unknown key last.
  EXPECT_NE(problems[0].find("\"width\""), std::string::npos);
  EXPECT_NE(problems.back().find("unknown key \"colour\""), std::string::npos);
  write("{not json");
  // Emptied so that the count below belongs to the second load alone.
  problems.clear();
  EXPECT_EQ(WindowSettings::load(file_, problems), WindowSettings{});
  EXPECT_EQ(problems.size(), 1u);
}

TEST(WindowSettings, CommandLineOverridesOnlyWhatItGives) {
  WindowSettings s;
  // Set away from its default of true, so the check below can tell an untouched field from a reset
  // one.
  s.vsync = false;
  WindowOverrides o;
  EXPECT_TRUE(o.empty());
  o.fullscreen = true;
  o.frameCap = FrameCap::Fps60;
  o.applyTo(s);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FALSE(s.vsync);
  EXPECT_EQ(s.frameCap, FrameCap::Fps60);
  EXPECT_EQ(s.width, 1280);
}

TEST(WindowSettings, SizesAndFrameCapsParse) {
  int w = 0, h = 0;
  EXPECT_TRUE(WindowSettings::parseSize("1600x900", w, h));
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 900);
  // "200x200" is well formed, so its refusal shows that parseSize also checks the size itself.
  for (const char* bad : {"1600", "1600x", "x900", "1600x900x2", "200x200", "16x9k", ""})
    EXPECT_FALSE(WindowSettings::parseSize(bad, w, h)) << bad;
  for (FrameCap c : {FrameCap::Off, FrameCap::Fps30, FrameCap::Fps60, FrameCap::Display})
    EXPECT_EQ(WindowSettings::parseFrameCap(WindowSettings::frameCapName(c)), c);
  EXPECT_FALSE(WindowSettings::parseFrameCap("120"));
}

}  // namespace
}  // namespace platform::app
