// The display options of a run without a window: kept in memory, written to the settings file,
// values out of range refused one by one, and the sizes worth offering.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/DisplayOptions.h"
#include "platform/device/Services.h"

using namespace platform;
using namespace platform::device;
using platform::app::FrameCap;
using platform::app::WindowSettings;

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the system's temporary one, named after the test so that
// tests running side by side do not share files.
struct HeadlessDisplay : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() /
      ("limo-display-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  LogCapture log;
  void SetUp() override {
    // Clears what a run that stopped before TearDown may have left behind.
    fs::remove_all(dir);
    setLogToStderr(false);
  }
  void TearDown() override {
    setLogToStderr(true);
    fs::remove_all(dir);
  }
  // Reads the file back through the loader of WindowSettings itself, so a file with any reported
  // problem fails the test.
  WindowSettings reload(const fs::path& file) {
    std::vector<std::string> problems;
    WindowSettings s = WindowSettings::load(file, problems);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return s;
  }
};

TEST_F(HeadlessDisplay, ApplyChangesTheRunsSettingsWritesTheFileAndLogsWhatAWindowWouldDo) {
  World world;
  Services& services = Services::of(world);
  EXPECT_FALSE(services.displayOptions().hasWindow());
  // What the file holds, with the command line's window size over it.
  fs::path file = dir / "data" / "window.json";
  WindowSettings start;
  start.width = 1600, start.height = 900;
  // Replaces the options the services started with; the reference must be fetched after this call.
  services.setDisplayOptions(std::make_unique<MemoryDisplayOptions>(services.display(), start, file));
  DisplayOptions& display = services.displayOptions();
  EXPECT_EQ(display.current(), start);
  EXPECT_FALSE(fs::exists(file)) << "nothing is written before a change";

  WindowSettings wanted = display.current();
  wanted.fullscreen = true;
  wanted.vsync = false;
  wanted.frameCap = FrameCap::Fps30;
  wanted.uiScale = 1.25f;
  // The result tells two things apart: as a bool, whether the settings were kept, and in
  // notApplied, which values were refused.
  DisplayChange done = display.apply(wanted);
  EXPECT_TRUE(done) << done.why;
  EXPECT_TRUE(done.notApplied.empty());
  EXPECT_EQ(display.current(), wanted);
  EXPECT_EQ(reload(file), wanted) << "the whole record is stored, the command line's size with it";
  EXPECT_TRUE(log.contains("display: fullscreen on"));
  EXPECT_TRUE(log.contains("display: frame cap 30"));
  EXPECT_TRUE(log.contains("display: interface scale 1.25"));
  EXPECT_FALSE(log.contains("display: window size")) << "unchanged values are not logged";

  // A later change wins again, for the run and in the file.
  wanted.fullscreen = false;
  // Both sides of the window size change together, along with the return from fullscreen.
  wanted.width = 1024, wanted.height = 768;
  EXPECT_TRUE(display.apply(wanted));
  EXPECT_EQ(display.current(), wanted);
  EXPECT_EQ(reload(file), wanted);
}

TEST_F(HeadlessDisplay, ValuesOutOfRangeKeepTheCurrentOnesAndTheRestApplies) {
  Display desktop;
  MemoryDisplayOptions display(desktop, WindowSettings{}, dir / "window.json");
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing. Each spoils
    // exactly one field.
    void (*spoil)(WindowSettings&);
    const char* named;
  };
  // A size is judged and reported as a pair: a width of 100 beside the default height reads
  // 100x720, and neither side is taken over.
  const Case cases[] = {
      {"narrow", [](WindowSettings& s) { s.width = 100; }, "window size 100x720"},
      {"huge", [](WindowSettings& s) { s.height = 20000; }, "window size 1280x20000"},
      {"tiny scale", [](WindowSettings& s) { s.uiScale = 0.1f; }, "interface scale 0.1"},
      {"NaN scale", [](WindowSettings& s) { s.uiScale = NAN; }, "interface scale nan"},
      {"cap", [](WindowSettings& s) { s.frameCap = static_cast<FrameCap>(9); }, "frame cap 9"},
  };
  for (const Case& c : cases) {
    // Read anew for each case, because the vsync change of the case before was applied and carries
    // over.
    WindowSettings before = display.current();
    WindowSettings wanted = before;
    wanted.vsync = !before.vsync;  // a sound change beside the spoilt one
    c.spoil(wanted);
    DisplayChange done = display.apply(wanted);
    // A refused value does not make the whole change fail; the valid part is still stored.
    EXPECT_TRUE(done) << c.name << ": " << done.why;
    // Stops the test here if the list is empty, since the next check reads its first entry.
    ASSERT_EQ(done.notApplied.size(), 1u) << c.name;
    EXPECT_NE(done.notApplied[0].find(c.named), std::string::npos) << c.name << ": " << done.notApplied[0];
    WindowSettings want = before;
    want.vsync = !before.vsync;
    EXPECT_EQ(display.current(), want) << c.name;
    EXPECT_EQ(reload(dir / "window.json"), want) << c.name;
  }
}

TEST_F(HeadlessDisplay, ASettingsFileThatCannotBeWrittenSaysWhy) {
  Display desktop;
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // cases run.
  std::ofstream(dir / "plain") << "a file where a folder should be";
  struct Case {
    fs::path file;
    const char* why;
  };
  // Each case fails at a different stage: a plain file as the parent stops the making of the
  // folder, a folder at the target stops the final replacement, and an empty path leaves nowhere
  // to write.
  const Case cases[] = {
      {dir / "plain" / "window.json", "cannot make the folder"},
      {dir, "cannot replace"},  // a folder in the file's place
      {{}, "no window settings file"},
  };
  for (const Case& c : cases) {
    MemoryDisplayOptions display(desktop, WindowSettings{}, c.file);
    WindowSettings wanted;
    wanted.uiScale = 2;
    DisplayChange done = display.apply(wanted);
    EXPECT_FALSE(done) << c.file;
    EXPECT_NE(done.why.find(c.why), std::string::npos) << c.file << ": " << done.why;
    // It still holds for the run.
    EXPECT_EQ(display.current().uiScale, 2.0f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "display: the settings are not kept")) << c.file;
    // Makes sure the warning found in the next case is its own.
    log.clear();
  }
  fs::path part = dir;
  // Appends to the path's text without a separator, giving the name beside the folder where the
  // second case would leave its temporary file.
  part += ".part";
  EXPECT_FALSE(fs::exists(part)) << "no half-written file is left behind";
}

// "WxH" of each size, for readable comparisons.
std::vector<std::string> names(const std::vector<WindowSize>& sizes) {
  std::vector<std::string> out;
  for (WindowSize s : sizes) out.push_back(std::to_string(s.width) + "x" + std::to_string(s.height));
  return out;
}

TEST(DisplaySizes, CommonSizesThatFitTheDesktopAndTheCurrentOneNarrowestFirst) {
  using V = std::vector<std::string>;
  // The first argument is the desktop, the second the current size. Equal widths are ordered by
  // height, so 1024x576 precedes 1024x768, and the uncommon 1000x700 is sorted in by its width.
  EXPECT_EQ(names(DisplayOptions::sizesFitting({1366, 768}, {1000, 700})),
            (V{"800x600", "1000x700", "1024x576", "1024x768", "1152x648", "1280x720", "1366x768"}));
  // The current size is offered once, even when it is larger than the desktop.
  EXPECT_EQ(names(DisplayOptions::sizesFitting({1024, 768}, {1024, 768})),
            (V{"800x600", "1024x576", "1024x768"}));
  // Only 800x600 fits this desktop; 1920x1080 is listed because it is the current size.
  EXPECT_EQ(names(DisplayOptions::sizesFitting({800, 600}, {1920, 1080})), (V{"800x600", "1920x1080"}));

  // Without a window the desktop is the device's display.
  Display desktop;
  desktop.widthPixels = 1280, desktop.heightPixels = 720;
  MemoryDisplayOptions display(desktop, WindowSettings{});
  // 1024x768 is missing because its height exceeds 720, while 1280x720 fits exactly.
  EXPECT_EQ(names(display.windowSizes()), (V{"800x600", "1024x576", "1152x648", "1280x720"}));
}

}  // namespace
