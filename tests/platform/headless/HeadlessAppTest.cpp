/*
 * Runs HeadlessApp from its options to its exit code and then looks at what is left behind:
 * failures(), result(), the world, the trace file and the stored settings. Scenes come either from
 * the file fixture under kData or from a FixtureScenes loader that builds them in code.
 * HeadlessProbe sits in those worlds as the receiver of calls and input, so a scenario or a test
 * can read the effect of a step from its fields. The order is to fill the options, construct the
 * app, call run() and only then ask for the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"
#include "support/FixtureScenes.h"

using namespace platform;
using namespace platform::headless;

namespace {

// Shows what reached the world: keys, the horizontal axis, the accelerometer, calls.
class HeadlessProbe : public Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  ObjectRef target;
  int spaceDowns = 0;
  int spaceFrames = 0;
  float horizontal = 0;
  Vec3 accel{};

  // Input is sampled once per update, so spaceDowns counts presses while spaceFrames counts the
  // updates during which the key was held. The axis and accelerometer fields keep only the latest
  // sample.
  void update() override {
    const input::Input& in = world().input();
    if (in.getKeyDown("space")) ++spaceDowns;
    if (in.getKey("space")) ++spaceFrames;
    horizontal = in.getAxisRaw("Horizontal");
    accel = in.acceleration();
  }
  void Add(int n) { count += n; }
  void SetLabel(const std::string& s) {
    label = s;
    logInfo("label is now {}", s);
  }
  void Aim(ObjectRef o) { target = o; }
  void Save() { world().settings().setInt("ProbeCount", count); }
  void Open(const std::string& scene) { world().loadScene(scene); }
};

// Scenario lines reach the probe by these strings, as in "HeadlessProbe.count" or "call Game Add
// 1". Renaming one breaks the scenario texts, and a name not registered here is refused or fails
// as a step.
LIMO_COMPONENT(HeadlessProbe) {
  type.field("count", &HeadlessProbe::count)
      .field("speed", &HeadlessProbe::speed)
      .field("label", &HeadlessProbe::label)
      .field("target", &HeadlessProbe::target)
      .field("spaceDowns", &HeadlessProbe::spaceDowns)
      .field("spaceFrames", &HeadlessProbe::spaceFrames)
      .field("horizontal", &HeadlessProbe::horizontal)
      .field("accel", &HeadlessProbe::accel)
      .op("Add", &HeadlessProbe::Add)
      .op("SetLabel", &HeadlessProbe::SetLabel)
      .op("Aim", &HeadlessProbe::Aim)
      .op("Save", &HeadlessProbe::Save)
      .op("Open", &HeadlessProbe::Open);
}

const std::filesystem::path kData = std::filesystem::path(LIMO_TEST_DATA) / "headless";

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // The folder carries the name of the running test, so two tests of this fixture do not write
    // into the same place.
    dir_ = std::filesystem::temp_directory_path() /
           ("limo-headless-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, since TearDown would not have been reached.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    setLogToStderr(true);
    std::filesystem::remove_all(dir_);
  }
  /// Options for the file fixture, settings in memory.
  HeadlessOptions fixture(std::string scenario = {}) {
    HeadlessOptions o;
    o.assetsDir = kData;
    // A new store for each call, so settings written by one app do not show up in the next.
    o.settings = std::make_shared<settings::MemorySettings>();
    o.scenarioText = std::move(scenario);
    return o;
  }
  std::filesystem::path dir_;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST_F(HeadlessAppTest, FixtureScenarioPassesAndItsStepsReachTheWorld) {
  HeadlessOptions o = fixture();
  o.scenarioFile = kData / "menu.txt";
  o.traceFile = dir_ / "trace.jsonl";
  HeadlessApp app(o);
  // An ASSERT, because the lines below dereference result() and world(). On failure it prints the
  // app's own failure lines.
  ASSERT_EQ(app.run(), HeadlessApp::kOk) << joined(app.failures());
  const RunResult& r = *app.result();
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.failedChecks, 0);
  // A lower bound, so menu.txt can gain checks without a change here. The frame count below is
  // exact: 0.6 s at 60 frames a second is 36.
  EXPECT_GT(r.checks, 25);
  EXPECT_EQ(r.frames, 36);  // `end` at 0.6 s
  SceneObject* car = app.world()->find("Car");
  ASSERT_NE(car, nullptr);
  Vec3 p = car->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  EXPECT_NEAR(car->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(HeadlessAppTest, TraceFileHasOneJsonObjectPerLine) {
  HeadlessOptions o = fixture();
  o.scenarioFile = kData / "menu.txt";
  // The test does not create the "out" folder; the run has to make it for the file to appear.
  o.traceFile = dir_ / "out" / "trace.jsonl";
  {
    // The app lives only in this block, so it is gone before the trace is opened for reading and
    // the test does not depend on when lines are flushed.
    HeadlessApp app(o);
    ASSERT_EQ(app.run(), HeadlessApp::kOk) << joined(app.failures());
  }
  std::ifstream in(o.traceFile);
  std::string line;
  std::set<std::string> types;
  int lines = 0;
  double lastRunTime = 0;
  while (std::getline(in, line)) {
    ++lines;
    nlohmann::json j = nlohmann::json::parse(line);  // throws on a line that is not JSON
    ASSERT_TRUE(j.is_object()) << line;
    // Indexing a missing key yields a null value, so an absent field fails here as well as one of
    // the wrong type. This has to pass before the get calls below, which throw on a wrong type.
    ASSERT_TRUE(j["t"].is_number() && j["rt"].is_number() && j["frame"].is_number_integer() &&
                j["type"].is_string())
        << line;
    // Equal times are allowed, since several events can fall in one frame; only going backwards is
    // an error.
    EXPECT_GE(j["rt"].get<double>(), lastRunTime) << line;
    lastRunTime = j["rt"].get<double>();
    types.insert(j["type"].get<std::string>());
    if (j["type"] == "setting" && j["key"] == "Music") {
      // The trace writes a setting's value as text, so this compares with "0" and not with the
      // number 0.
      EXPECT_EQ(j["value"], "0");
      EXPECT_EQ(j["frame"], 13);
    }
  }
  EXPECT_GT(lines, 10);
  for (const char* t : {"scene", "log", "setting", "message", "call"}) EXPECT_TRUE(types.count(t)) << t;
}

TEST_F(HeadlessAppTest, FailedChecksAndStepsExitNonZeroWithExpectedAndFound) {
  HeadlessApp app(
      fixture("at 0 expect text Canvas/Title \"Limo!\"\n"
              "click Canvas/Nope\n"
              "call Game Jump\n"
              "at 0.5 expect field Game HeadlessProbe.count 2\n"
              "expect active Canvas/Dialog/Message\n"
              "expect scene Menu\n"));
  EXPECT_EQ(app.run(), HeadlessApp::kFailed);
  const std::vector<std::string> want = {
      "scenario:1: check failed at 0.000 s (frame 0): expect text Canvas/Title \"Limo!\": expected text "
      "\"Limo!\", "
      "found text \"Limo\"",
      "scenario:2: step failed at 0.000 s (frame 0): click Canvas/Nope: no object \"Canvas/Nope\": "
      "\"Canvas\" has "
      "no child \"Nope\"",
      "scenario:3: step failed at 0.000 s (frame 0): call Game Jump: no component of \"Game\" has the "
      "operation "
      "\"Jump\"",
      "scenario:4: check failed at 0.500 s (frame 30): expect field Game HeadlessProbe.count 2: expected "
      "HeadlessProbe.count = 2, found 0",
      "scenario:5: check failed at 0.500 s (frame 30): expect active Canvas/Dialog/Message: expected "
      "\"Canvas/Dialog/Message\" active, found inactive (its parent \"Canvas/Dialog\" is inactive)",
  };
  EXPECT_EQ(app.failures(), want);
  // The four expect lines count as checks, whether they pass or not; click and call count as
  // steps.
  EXPECT_EQ(app.result()->checks, 4);
  EXPECT_EQ(app.result()->failedSteps, 2);
  // The same lines went to the log (and so to the trace).
  EXPECT_TRUE(app.trace().seenLog(want[0], nullptr));
}

TEST_F(HeadlessAppTest, RefusesBadScenariosScenesAndSetups) {
  struct Case {
    std::string scenario;
    std::string scene;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"at 0 clik Canvas/Play\n", "", "scenario:1: unknown action \"clik\""},
      {"at 0 end\nkey down spacebar\n", "", "scenario:2: unknown key \"spacebar\""},
      {"axis horizontal 1\n", "", "scenario:1: unknown axis \"horizontal\""},
      {"field set Game NoSuchType.x 1\n", "", "scenario:1: unknown component type \"NoSuchType\""},
      {"expect field Game HeadlessProbe.nope 1\n", "", "scenario:1: HeadlessProbe has no field \"nope\""},
      {"", "Garage", "unknown scene \"Garage\" (scenes: Menu, Play)"},
  };
  for (const Case& c : cases) {
    HeadlessOptions o = fixture(c.scenario);
    o.scene = c.scene;
    HeadlessApp app(o);
    EXPECT_EQ(app.run(), HeadlessApp::kRefused) << c.message;
    ASSERT_FALSE(app.failures().empty());
    // rfind with position 0 matches only at the start, so a message may go on after the expected
    // part.
    EXPECT_EQ(app.failures().front().rfind(c.message, 0), 0u) << app.failures().front();
  }
  HeadlessOptions o = fixture();
  o.assetsDir = dir_;  // no catalogue there
  HeadlessApp noAssets(o);
  EXPECT_EQ(noAssets.run(), HeadlessApp::kRefused);
}

TEST_F(HeadlessAppTest, StoredSettingsLiveInTheDataFolder) {
  HeadlessOptions o = fixture("setting set Coins 40\nexpect setting Coins 40\n");
  // Without a given store the app opens its own in dataDir; the fixture's memory store would keep
  // anything from reaching the disk.
  o.settings.reset();
  o.dataDir = dir_ / "data";
  {
    // The block closes the app, and with it its hold on the store, before the same database is
    // opened a second time below.
    HeadlessApp app(o);
    ASSERT_EQ(app.run(), HeadlessApp::kOk) << joined(app.failures());
  }
  settings::SqliteSettings stored(dir_ / "data" / "settings.db");
  EXPECT_EQ(stored.getInt("Coins", 0), 40);
}

TEST_F(HeadlessAppTest, StepsDueTogetherRunInFileOrderAndEndStopsTheRun) {
  // The options keep a plain pointer to the loader, so scenes is declared before the app and
  // outlives it.
  testing_support::FixtureScenes scenes;
  scenes.add("Only", [](World& w) { w.createObject("Game").addComponent<HeadlessProbe>(); });
  HeadlessOptions o;
  o.loader = &scenes;
  // The count goes 0, 1, 11. The time 0.04 s is 2.4 frames and rounds up to frame 3, so Add 10
  // takes its turn in file order with the others. After end, Add 100 is dropped without a report,
  // while the check at 2 s is listed as never checked and makes the run fail.
  o.scenarioText =
      "frame 3 expect field Game HeadlessProbe.count 0\n"
      "at 0.05 call Game Add 1\n"  // 0.05 s is frame 3 too
      "frame 3 expect field Game HeadlessProbe.count 1\n"
      "at 0.04 call Game Add 10\n"  // frame 3 (the first frame boundary after 0.04 s), after the lines above
      "frame 3 expect field Game HeadlessProbe.count 11\n"
      "at 0.05 end\n"
      "frame 3 call Game Add 100\n"
      "at 2 expect scene Other\n";
  HeadlessApp app(o);
  EXPECT_EQ(app.run(), HeadlessApp::kFailed);
  EXPECT_EQ(app.result()->frames, 3);
  EXPECT_EQ(app.result()->checks, 3);
  EXPECT_EQ(app.result()->failedChecks, 0);
  EXPECT_EQ(app.result()->unrunChecks, 1);
  ASSERT_EQ(app.failures().size(), 1u);
  EXPECT_EQ(app.failures()[0],
            "scenario:8: never checked: expect scene Other (the run ended at 0.050 s, frame 3)");
  EXPECT_EQ(app.world()->findByPath("Game")->getComponent<HeadlessProbe>()->count, 11);
}

TEST_F(HeadlessAppTest, RunLengthFromOptionsAndDefault) {
  testing_support::FixtureScenes scenes;
  scenes.add("Only", [](World& w) { w.createObject("Game"); });
  HeadlessOptions o;
  o.loader = &scenes;
  {
    HeadlessApp app(o);
    EXPECT_EQ(app.run(), HeadlessApp::kOk);
    EXPECT_EQ(app.result()->frames, 600);  // 10 s without a scenario
  }
  // The options carry over from block to block. Here 0.5 s in steps of 0.02 s gives 25 frames.
  o.seconds = 0.5;
  o.frameTime = 0.02;
  {
    HeadlessApp app(o);
    EXPECT_EQ(app.run(), HeadlessApp::kOk);
    EXPECT_EQ(app.result()->frames, 25);
    EXPECT_NEAR(app.world()->time().time(), 0.5, 1e-4);
  }
  // With seconds cleared, frames alone sets the length: the run goes on to frame 4 although the
  // only step is due at 0. The frame time is still 0.02.
  o.seconds.reset();
  o.frames = 4;
  o.scenarioText = "at 0 expect scene Only\n";
  HeadlessApp app(o);
  EXPECT_EQ(app.run(), HeadlessApp::kOk);
  EXPECT_EQ(app.result()->frames, 4);
}
