// The window's display options on a stand-in window: each change reaches the window and the file
// at once, the command line holds until a change, and the player's own changes to the window
// (F11, a resize) are kept on exit without undoing what was applied, or being undone by it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/WindowDisplayOptions.h"
#include "platform/core/Log.h"

namespace platform::app {
namespace {

namespace fs = std::filesystem;
using Clock = WindowDisplayOptions::Clock;

// A window on a 1920x1080 desktop whose fullscreen may not really take the screen.
struct StandInWindow : DisplayWindow {
  bool full = false, fullscreenTakes = true, vsyncWorks = true;
  int w = 1280, h = 720;
  std::vector<bool> vsyncCalls;
  bool fullscreen() const override { return full; }
  void setFullscreen(bool on) override { full = on; }
  bool sizeIsReal() const override { return !full || fullscreenTakes; }
  void windowedSize(int& ow, int& oh) const override { ow = w, oh = h; }
  void setWindowedSize(int nw, int nh) override { w = nw, h = nh; }
  bool setVsync(bool on) override {
    vsyncCalls.push_back(on);
    return vsyncWorks;
  }
  int refreshRate() const override { return 50; }
  void desktopSize(int& dw, int& dh) const override { dw = 1920, dh = 1080; }
};

struct WindowDisplay : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() /
      ("limo-window-display-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::path file = dir / "window.json";
  StandInWindow window;
  Clock::time_point now = Clock::now();
  std::vector<std::string> told;
  float uiScale = 1;
  LogCapture log;

  void SetUp() override {
    fs::remove_all(dir);
    setLogToStderr(false);
  }
  void TearDown() override {
    setLogToStderr(true);
    fs::remove_all(dir);
  }
  /// The window opened with `started` (the file's `stored` under the command line).
  std::unique_ptr<WindowDisplayOptions> open(const WindowSettings& stored, const WindowSettings& started) {
    std::string why;
    EXPECT_TRUE(stored.save(file, why)) << why;
    window.full = started.fullscreen;
    window.w = started.width, window.h = started.height;
    WindowDisplayOptions::Options o;
    o.stored = stored;
    o.started = started;
    o.file = file;
    o.tell = [this](std::string t) { told.push_back(std::move(t)); };
    o.setUiScale = [this](float s) { uiScale = s; };
    o.now = [this] { return now; };
    return std::make_unique<WindowDisplayOptions>(window, std::move(o));
  }
  WindowSettings stored() {
    std::vector<std::string> problems;
    return WindowSettings::load(file, problems);
  }
};

TEST_F(WindowDisplay, TheCommandLineHoldsAtStartAndALaterApplyWinsForTheRunAndTheFile) {
  WindowSettings inFile;
  inFile.uiScale = 1.5f;
  WindowSettings started = inFile;  // --window-size 1600x900 --fps-cap off
  started.width = 1600, started.height = 900;
  started.frameCap = FrameCap::Off;
  auto display = open(inFile, started);
  EXPECT_TRUE(display->hasWindow());
  EXPECT_EQ(display->current(), started);
  EXPECT_EQ(display->frameBudget(), 0);
  display->keepOnExit();
  EXPECT_EQ(stored(), inFile) << "the command line is not kept";

  WindowSettings wanted = display->current();
  wanted.width = 1366, wanted.height = 768;
  wanted.vsync = false;
  wanted.frameCap = FrameCap::Fps60;
  wanted.uiScale = 0.75f;
  auto done = display->apply(wanted);
  EXPECT_TRUE(done) << done.why;
  EXPECT_TRUE(done.notApplied.empty()) << done.notApplied.front();
  // On the window at once ...
  EXPECT_EQ(window.w, 1366);
  EXPECT_EQ(window.vsyncCalls, std::vector<bool>{false});
  EXPECT_EQ(uiScale, 0.75f);
  EXPECT_DOUBLE_EQ(display->frameBudget(), 1.0 / 60);
  EXPECT_EQ(display->current(), wanted);
  // ... and in the file, which a new run reads back.
  EXPECT_EQ(stored(), wanted);
  display->keepOnExit();
  EXPECT_EQ(stored(), wanted) << "the exit does not undo the change";
  EXPECT_TRUE(log.contains("display: window size 1366x768"));
}

TEST_F(WindowDisplay, ThePlayersOwnChangesAfterAnApplyAreKeptOnExitOverIt) {
  auto display = open(WindowSettings{}, WindowSettings{});
  WindowSettings wanted = display->current();
  wanted.uiScale = 2;
  ASSERT_TRUE(display->apply(wanted));
  // F11 and a resize while windowed are the window's own; they reach the file on exit only.
  window.w = 1000, window.h = 700;
  display->toggleFullscreen();
  EXPECT_TRUE(display->current().fullscreen);
  EXPECT_EQ(stored(), wanted);
  display->keepOnExit();
  WindowSettings want = wanted;
  want.fullscreen = true;
  want.width = 1000, want.height = 700;
  EXPECT_EQ(stored(), want);

  // Applying what the run shows keeps the player's changes too, and the exit then adds nothing.
  wanted = display->current();
  wanted.fullscreen = false;
  ASSERT_TRUE(display->apply(wanted));
  EXPECT_FALSE(window.full);
  display->keepOnExit();
  EXPECT_EQ(stored(), wanted);
}

TEST_F(WindowDisplay, AFullscreenTheDisplayDoesNotGiveFallsBackWindowedWithAToast) {
  window.fullscreenTakes = false;
  auto display = open(WindowSettings{}, WindowSettings{});
  WindowSettings wanted = display->current();
  wanted.fullscreen = true;
  ASSERT_TRUE(display->apply(wanted));
  EXPECT_TRUE(stored().fullscreen);
  display->poll();
  EXPECT_TRUE(window.full) << "the window manager has a moment to make it fullscreen";
  now += WindowDisplayOptions::kFullscreenSettle;
  display->poll();
  EXPECT_FALSE(window.full);
  EXPECT_FALSE(display->current().fullscreen);
  EXPECT_EQ(told, std::vector<std::string>{WindowDisplayOptions::kNoFullscreen});
  EXPECT_EQ(window.w, 1280) << "back at its size";
  display->keepOnExit();
  EXPECT_FALSE(stored().fullscreen) << "the next run does not try again";

  // The same check after F11, and for a window that opened fullscreen.
  told.clear();
  display->toggleFullscreen();
  now += WindowDisplayOptions::kFullscreenSettle;
  display->poll();
  EXPECT_FALSE(window.full);
  WindowSettings full;
  full.fullscreen = true;
  auto opened = open(WindowSettings{}, full);
  now += WindowDisplayOptions::kFullscreenSettle;
  opened->poll();
  EXPECT_FALSE(window.full);
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(WindowDisplay, WhatTheWindowCannotTakeIsNamedAndTheRestApplies) {
  window.vsyncWorks = false;
  auto display = open(WindowSettings{}, WindowSettings{});
  WindowSettings wanted = display->current();
  wanted.width = 2560, wanted.height = 1440;  // larger than the 1920x1080 desktop
  wanted.vsync = false;
  wanted.uiScale = 1.25f;
  auto done = display->apply(wanted);
  EXPECT_TRUE(done) << done.why;
  ASSERT_EQ(done.notApplied.size(), 2u);
  EXPECT_NE(done.notApplied[0].find("larger than the desktop (1920x1080)"), std::string::npos)
      << done.notApplied[0];
  EXPECT_NE(done.notApplied[1].find("vsync off"), std::string::npos) << done.notApplied[1];
  EXPECT_EQ(window.w, 1280);
  EXPECT_EQ(display->current().width, 1280);
  EXPECT_EQ(uiScale, 1.25f);
  EXPECT_EQ(stored().width, 1280);
  EXPECT_EQ(stored().uiScale, 1.25f);

  // The sizes offered fit the desktop, and include the window's own.
  window.w = 1111, window.h = 777;
  auto sizes = display->windowSizes();
  EXPECT_TRUE(sizes.back() == (device::WindowSize{1920, 1080}));
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), device::WindowSize{1111, 777}), sizes.end());
  EXPECT_EQ(std::find(sizes.begin(), sizes.end(), device::WindowSize{2560, 1440}), sizes.end());
}

TEST_F(WindowDisplay, AFileThatCannotBeWrittenSaysWhyAndTheChangeStillHolds) {
  auto display = open(WindowSettings{}, WindowSettings{});
  fs::remove(file);
  fs::create_directories(file / "in the way");
  WindowSettings wanted = display->current();
  wanted.frameCap = FrameCap::Fps30;
  auto done = display->apply(wanted);
  EXPECT_FALSE(done);
  EXPECT_NE(done.why.find("cannot replace"), std::string::npos) << done.why;
  EXPECT_DOUBLE_EQ(display->frameBudget(), 1.0 / 30);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "display: the settings are not kept"));
}

}  // namespace
}  // namespace platform::app
