#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/device/MovieCaptureScript.h"
#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Image.h"

using game::device::FrameRecording;
using game::device::MovieCaptureScript;
using platform::LogLevel;
using platform::World;
using platform::render::Picture;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

// A world with a data folder of its own and a capture tool whose screen is a small picture.
struct CaptureRig {
  fs::path folder;
  World world;
  MovieCaptureScript* tool = nullptr;
  int reads = 0;

  explicit CaptureRig(const std::string& name) {
    folder = fs::temp_directory_path() / ("limo-capture-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    platform::device::Services::of(world).setDataDir(folder / "data");
    tool = addTool();
  }
  ~CaptureRig() { fs::remove_all(folder); }

  MovieCaptureScript* addTool() {
    auto* t = &world.createObject("MovieCapture").addComponent<MovieCaptureScript>();
    t->readScreen = [this] {
      ++reads;
      return std::optional<Picture>(Picture::filled(4, 3, 200, 40, 90));
    };
    return t;
  }
  void run(double seconds, float frame = kFrame) {
    for (int i = 0, n = static_cast<int>(seconds / frame + 0.5); i < n; ++i) world.frame(frame);
  }
  void tapP() {
    world.input().scripted().pressKey("p");
    world.frame(kFrame);
    world.input().scripted().releaseKey("p");
    world.frame(kFrame);
  }
  // The PNG files of `dir`, by name.
  static std::vector<std::string> pngs(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".png") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

std::vector<std::string> videoNames(int first, int n) {
  std::vector<std::string> out;
  for (int i = first; i < first + n; ++i) out.push_back("Video" + std::to_string(i) + ".png");
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(MovieCaptureScript, SinglePicturesOnPAreNamedByLevelAndCountFromOne) {
  CaptureRig rig("single");
  rig.tool->levelNum = 3;
  rig.world.frame(kFrame);
  EXPECT_TRUE(CaptureRig::pngs(rig.folder / "data").empty());  // nothing without a key
  rig.tapP();
  rig.tapP();
  EXPECT_EQ(CaptureRig::pngs(rig.folder / "data"),
            (std::vector<std::string>{"Level3-1.png", "Level3-2.png"}));
  EXPECT_EQ(rig.tool->count, 3);
  auto decoded = platform::render::ImageCodec::load(rig.folder / "data" / "Level3-2.png");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 4);
  EXPECT_EQ(decoded->height, 3);
}

TEST(MovieCaptureScript, TheLevelSceneNamesPicturesByTheLevelBeingPlayed) {
  int before = game::state::Constansts::levelNum;
  game::state::Constansts::levelNum = 7;
  CaptureRig rig("level");
  rig.tool->levelNum = 2;
  rig.tool->levelNumFromGame = true;
  rig.tapP();
  game::state::Constansts::levelNum = before;
  EXPECT_EQ(CaptureRig::pngs(rig.folder / "data"), std::vector<std::string>{"Level7-1.png"});
}

// About 24 pictures a second of game time whatever the frame rate, numbered from Video0.png
// without gaps; a plain 0.04166 s wait after each picture's frame gives 20 a second at 60
// frames a second.
TEST(MovieCaptureScript, RecordsAbout24PicturesASecondFromVideo0) {
  for (float frame : {1.0f / 60, 1.0f / 30, 1.0f / 144}) {
    SCOPED_TRACE(1 / frame);
    CaptureRig rig("cadence");
    rig.tool->takeShots = true;
    rig.run(0.03, frame);
    EXPECT_TRUE(CaptureRig::pngs(rig.folder / "data").empty());  // the first is due at 0.0417 s
    rig.run(10 - 0.03, frame);
    int n = rig.tool->num;
    EXPECT_GE(n, 239);
    EXPECT_LE(n, 240);
    EXPECT_EQ(CaptureRig::pngs(rig.folder / "data"), videoNames(0, n));
    rig.tool->takeShots = false;  // too late: recording goes on
    rig.run(1, frame);
    EXPECT_GE(rig.tool->num, n + 23);
  }
}

// Play-back shows `num` and moves on, looping over the pictures it has up to 227.
TEST(MovieCaptureScript, PlayBackLoopsOverThePicturesItHas) {
  struct Case {
    int sprites;
    int startNum;
    int loop;  // pictures before it starts over, 0: shows nothing
  };
  for (Case c :
       {Case{227, 0, 227}, Case{300, 0, 227}, Case{5, 0, 5}, Case{5, 500, 5}, Case{1, 0, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.sprites) + " sprites from " + std::to_string(c.startNum));
    CaptureRig rig("play");
    auto& image = rig.world.createObject("Screen").addComponent<platform::ui::Image>();
    image.sprite = {"Untouched"};
    for (int i = 0; i < c.sprites; ++i) rig.tool->sprites.push_back({"Frame" + std::to_string(i)});
    rig.tool->spr = &image;
    rig.tool->num = c.startNum;
    rig.tool->startSequence(rig.tool->Play(0));
    // One picture a frame at 0.05 s frames: the shown sprites over two loops and a bit.
    std::vector<std::string> shown;
    for (int i = 0; i < 2 * 300 + 3; ++i) {
      rig.world.frame(0.05f);
      shown.push_back(image.sprite.name);
    }
    if (c.loop == 0) {
      for (const std::string& s : shown) ASSERT_EQ(s, "Untouched");
      continue;
    }
    for (size_t i = 0; i < shown.size(); ++i)
      ASSERT_EQ(shown[i], "Frame" + std::to_string(i % static_cast<size_t>(c.loop))) << "picture " << i;
  }
}

// A write that fails stops the recording with one error line, not one for every picture due;
// what was written stays, and a later scene's tool of the same run does not start again.
TEST(MovieCaptureScript, AFailedWriteStopsTheRecordingWithOneErrorLine) {
  struct Case {
    const char* what;
    const char* reason;
  };
  for (Case c : {Case{"full disk", "No space left on device"}, Case{"not a folder", "Not a directory"}}) {
    SCOPED_TRACE(c.what);
    CaptureRig rig("fail");
    auto recording = std::make_shared<FrameRecording>();
    recording->folder = rig.folder / "frames";
    fs::create_directories(recording->folder);
    fs::path bad = recording->folder / "Video3.png";
    if (std::string(c.what) == "full disk") {
      if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
      fs::create_symlink("/dev/full", bad);
    } else {
      recording->folder = rig.folder / "data" / "plain-file" / "frames";
      std::ofstream(rig.folder / "data" / "plain-file") << "x";
      bad = recording->folder / "Video0.png";
    }
    rig.tool->recording = recording;
    rig.tool->takeShots = true;
    platform::LogCapture log;
    rig.run(3);
    int written = std::string(c.what) == "full disk" ? 3 : 0;
    EXPECT_EQ(log.count("frame recording stopped"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "frame recording stopped after " + std::to_string(written) +
                                                  " pictures: cannot write " + bad.string() + ": " +
                                                  c.reason));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(recording->stopped);
    EXPECT_EQ(recording->pictures, written);
    EXPECT_EQ(rig.reads, written + 1);
    if (written) {
      EXPECT_EQ(CaptureRig::pngs(recording->folder), videoNames(0, written));  // no half picture
      EXPECT_FALSE(fs::exists(fs::symlink_status(bad)));
    }

    // The next scene of the run: its tool takes the recording and stays quiet.
    rig.world.destroyImmediate(rig.tool->object());
    MovieCaptureScript* next = rig.addTool();
    next->recording = recording;
    next->takeShots = true;
    rig.run(1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(rig.reads, written + 1);
    // Single pictures still work.
    next->levelNum = 4;
    rig.tapP();
    EXPECT_TRUE(fs::exists(rig.folder / "data" / "Level4-1.png"));
  }
}

// Under a run's recording the numbering goes on across scenes, in the recording's folder.
TEST(MovieCaptureScript, ARunsRecordingNumbersOnAcrossScenes) {
  CaptureRig rig("run");
  auto recording = std::make_shared<FrameRecording>();
  recording->folder = rig.folder / "data" / "frames" / "run";
  rig.tool->recording = recording;
  rig.tool->takeShots = true;
  rig.run(0.5);
  int first = recording->pictures;
  EXPECT_GE(first, 11);
  rig.world.destroyImmediate(rig.tool->object());
  MovieCaptureScript* next = rig.addTool();
  next->recording = recording;
  next->takeShots = true;
  rig.run(0.5);
  EXPECT_GE(recording->pictures, first + 11);
  EXPECT_EQ(CaptureRig::pngs(recording->folder), videoNames(0, recording->pictures));
  EXPECT_TRUE(CaptureRig::pngs(rig.folder / "data").empty());
}

// Where nothing draws the run: the recording stops with its one line, each "p" says so once.
TEST(MovieCaptureScript, NothingDrawingStopsTheRecordingAndRefusesEachPictureOnce) {
  CaptureRig rig("undrawn");
  rig.tool->readScreen = nullptr;  // the engine's capture, with no renderer
  rig.tool->takeShots = true;
  rig.tool->levelNum = 1;
  platform::LogCapture log;
  rig.run(1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(
      log.contains(LogLevel::Error, "frame recording stopped after 0 pictures: nothing draws this run"));
  rig.tapP();
  rig.tapP();
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Level1-1.png not taken: nothing draws this run"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Level1-2.png not taken"));
  EXPECT_TRUE(CaptureRig::pngs(rig.folder / "data").empty());
}

// With a real off-screen renderer the pictures are the drawn screen at its size.
TEST(MovieCaptureScript, RecordsTheDrawnScreenWhereSomethingDraws) {
  CaptureRig rig("drawn");
  rig.world.input().setScreenSize(64, 48);
  std::string why;
  auto offscreen = platform::render::OffscreenRenderer::start(rig.world, why);
  if (!offscreen) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
  rig.tool->readScreen = nullptr;
  rig.tool->takeShots = true;
  rig.tool->levelNum = 2;
  rig.run(0.1);
  rig.tapP();
  for (const char* name : {"Video0.png", "Level2-1.png"}) {
    auto decoded = platform::render::ImageCodec::load(rig.folder / "data" / name);
    ASSERT_TRUE(decoded) << name;
    EXPECT_EQ(decoded->width, 64);
    EXPECT_EQ(decoded->height, 48);
  }
  rig.world.destroyImmediate(rig.tool->object());
  offscreen.reset();
}
