/*
 * Checks the order in which RunSession calls its driver, where a run may end early, when the world
 * is traced and how a run's length is counted. RecordingDriver logs each call it gets, and the
 * set-up hook and the scene builder write into the same list through log_, so one vector shows the
 * whole sequence. A test changes the options or the driver's return codes, runs the session and
 * compares that list and the exit code. RunLength is tested by itself, without a session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/RunDriver.h"
#include "platform/headless/RunSession.h"
#include "platform/settings/MemorySettings.h"
#include "support/FixtureScenes.h"

using namespace platform;
using namespace platform::headless;

namespace {

// Writes down what the session asks of it; ends its run where a test says.
class RecordingDriver : public RunDriver {
 public:
  std::vector<std::string> calls;
  // Returned by open(), attach() and close(); a value other than kOk from the first two ends the
  // run there.
  int openCode = kOk, attachCode = kOk, closeCode = kOk;
  bool quitAfterPoll = false;
  int frames = 2;  // frames to run before present() ends the run
  // Set by attach() and used by advance(), so the session has to attach before the first frame.
  World* world = nullptr;

  int open() override {
    calls.push_back("open");
    return openCode;
  }
  void refused(const std::string& why) override { calls.push_back("refused: " + why); }
  int attach(RunSession& session) override {
    calls.push_back("attach");
    world = session.world();
    return attachCode;
  }
  void pollEvents() override {
    calls.push_back("poll");
    // Lets a run end between polling and advancing, which shows that the session asks shouldQuit()
    // before it runs the frame.
    if (quitAfterPoll) quit_ = true;
  }
  void advance() override {
    calls.push_back("advance");
    world->frame(1.0f / 60);
  }
  void present() override {
    calls.push_back("present");
    // With frames at 2, the first present leaves 1 and the second reaches 0 and quits, so two
    // whole frames run.
    if (--frames <= 0) quit_ = true;
  }
  bool shouldQuit() const override { return quit_; }
  int close(int code) override {
    calls.push_back("close " + std::to_string(code));
    // closeCode replaces only a good result; a code that already tells of a failure is passed on,
    // as in "close 3" returning 3.
    return code == kOk ? closeCode : code;
  }

 private:
  bool quit_ = false;
};

// A loader whose catalogue lists no scenes.
testing_support::FixtureScenes& emptyLoader() {
  // Static, because the options hold only a pointer to the loader and it has to outlive the
  // session that uses it.
  static testing_support::FixtureScenes none;
  return none;
}

class RunSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // The set-up hook and the scene write into the calls of the driver in `log_`.
    scenes_.add("Only", [this](World& w) {
      log_->push_back("scene Only");
      w.createObject("Game");
    });
    scenes_.add("Broken", [](World&) -> void { throw std::runtime_error("the road is missing"); });
    options_.loader = &scenes_;
    options_.settings = std::make_shared<settings::MemorySettings>();
    // A copy of the options copies this hook too, but it still goes through the fixture's log_ at
    // the time of the call.
    options_.setup = [this](World&) { log_->push_back("setup"); };
  }
  void TearDown() override { setLogToStderr(true); }
  std::vector<std::string>& calls() { return driver_.calls; }

  testing_support::FixtureScenes scenes_;
  HeadlessOptions options_;
  RecordingDriver driver_;
  // Starts at the fixture's own driver. A test that runs another driver has to point this at that
  // driver's calls before the run, or "setup" and "scene Only" land in the wrong list.
  std::vector<std::string>* log_ = &driver_.calls;
};

}  // namespace

TEST_F(RunSessionTest, CallsTheDriverInTheOrderOfItsContract) {
  RunSession session(options_, true);
  driver_.closeCode = 7;
  EXPECT_EQ(session.run(driver_), 7);  // the driver's close() has the last word
  // The world already exists at attach, but the set-up hook and the scene come after it. close is
  // given the session's code, 0, and what it returns, 7, becomes the result of run().
  const std::vector<std::string> want = {"open",    "attach", "setup",   "scene Only", "poll",   "advance",
                                         "present", "poll",   "advance", "present",    "close 0"};
  EXPECT_EQ(calls(), want);
  ASSERT_NE(session.world(), nullptr);
  EXPECT_EQ(session.world()->time().frameCount(), 2);
  EXPECT_EQ(session.world()->currentScene(), "Only");
}

TEST_F(RunSessionTest, EndsEarlyWhereTheDriverOrTheSetupSaysNo) {
  // Folders cannot be created under /proc, not even by root, so opening the trace file fails for
  // whoever runs the test.
  const std::filesystem::path unwritable = "/proc/limo-no-such-folder/trace.jsonl";
  struct Case {
    const char* name;
    std::function<void(HeadlessOptions&, RecordingDriver&)> change;
    int code;
    std::vector<std::string> calls;
  };
  // The cases follow the order of a run. Up to the trace file an early end makes no call to close;
  // from attach on, close is called with the code. Code 2 comes with a refused message, while a
  // driver's own code, 3 here, comes without one.
  const std::vector<Case> cases = {
      {"open refuses", [](HeadlessOptions&, RecordingDriver& d) { d.openCode = 3; }, 3, {"open"}},
      {"trace file",
       [&](HeadlessOptions& o, RecordingDriver&) { o.traceFile = unwritable; },
       2,
       {"open", "refused: cannot write the trace file " + unwritable.string()}},
      {"attach refuses",
       [](HeadlessOptions&, RecordingDriver& d) { d.attachCode = 3; },
       3,
       {"open", "attach", "close 3"}},
      {"unknown scene",
       [](HeadlessOptions& o, RecordingDriver&) { o.scene = "Nope"; },
       2,
       {"open", "attach", "setup", "refused: unknown scene \"Nope\" (scenes: Only, Broken)", "close 2"}},
      {"scene fails",
       [](HeadlessOptions& o, RecordingDriver&) { o.scene = "Broken"; },
       2,
       {"open", "attach", "setup", "refused: scene \"Broken\" not loaded: the road is missing", "close 2"}},
      {"no scenes listed",
       [](HeadlessOptions& o, RecordingDriver&) { o.loader = &emptyLoader(); },
       2,
       {"open", "attach", "setup", "refused: no scene to open: the catalogue lists no scenes", "close 2"}},
      {"no assets folder",
       [](HeadlessOptions& o, RecordingDriver&) {
         o.loader = nullptr;
         o.scene = "Only";
       },
       2,
       {"open", "attach", "setup", "refused: cannot open scene \"Only\": no assets folder", "close 2"}},
      {"events end it",
       [](HeadlessOptions&, RecordingDriver& d) { d.quitAfterPoll = true; },
       0,
       {"open", "attach", "setup", "scene Only", "poll", "close 0"}},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so one case's setting does not carry over to the next.
    HeadlessOptions options = options_;
    RecordingDriver driver;
    log_ = &driver.calls;
    c.change(options, driver);
    RunSession session(options, true);
    EXPECT_EQ(session.run(driver), c.code) << c.name;
    EXPECT_EQ(driver.calls, c.calls) << c.name;
  }
}

TEST_F(RunSessionTest, TracesTheWorldWithoutAFileOnlyWhenAsked) {
  {
    // The second argument asks for tracing even without a trace file. With false, the file set
    // further down is what turns tracing on.
    RunSession session(options_, false);
    ASSERT_EQ(session.run(driver_), 0);
    EXPECT_FALSE(session.world()->tracing());  // a window run's events would only pile up
  }
  std::filesystem::path file = std::filesystem::temp_directory_path() / "limo-run-session" / "trace.jsonl";
  // Removes an older trace, so the line read below can only come from this run.
  std::filesystem::remove_all(file.parent_path());
  options_.traceFile = file;
  {
    // A new driver, because driver_ has used up its frames and its quit_ stays true after the
    // first run.
    RecordingDriver driver;
    log_ = &driver.calls;
    RunSession session(options_, false);
    ASSERT_EQ(session.run(driver), 0);
    EXPECT_TRUE(session.world()->tracing());
  }
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  // Matches the raw text, so it depends on the compact form and on name following type directly.
  EXPECT_NE(first.find("\"type\":\"scene\",\"name\":\"Only\""), std::string::npos) << first;
  std::filesystem::remove_all(file.parent_path());
}

TEST(RunLength, CountsFramesOrSeconds) {
  struct Case {
    RunLength length;
    std::optional<double> otherwise;
    std::optional<int64_t> frames;
  };
  // A length of its own wins over the fallback in the second column: 5 frames stay 5 despite the
  // 10 s. Seconds round up to whole frames, 0.51 s being 30.6 and so 31, but the tiny excess of
  // 0.1 divided by 1/60 must not make 7 out of 6. With neither limit nor fallback there is no
  // frame count.
  const std::vector<Case> cases = {
      {{5, std::nullopt}, 10.0, 5},
      {{std::nullopt, 0.5}, std::nullopt, 30},
      {{std::nullopt, 0.1}, std::nullopt, 6},  // a decimal time is not a frame too many
      {{std::nullopt, 0.51}, std::nullopt, 31},
      {{}, 10.0, 600},
      {{}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.length.inFrames(1.0 / 60, c.otherwise), c.frames);

  // The arguments are frames and seconds so far. Only the limit that is set counts, so 100 s do
  // not end a run of 3 frames, and meeting the limit exactly is enough. An empty length is not
  // reached even after a million frames.
  EXPECT_FALSE((RunLength{3, std::nullopt}).reached(2, 100));
  EXPECT_TRUE((RunLength{3, std::nullopt}).reached(3, 0));
  EXPECT_FALSE((RunLength{std::nullopt, 2.0}).reached(1000, 1.9));
  EXPECT_TRUE((RunLength{std::nullopt, 2.0}).reached(1, 2.0));
  EXPECT_FALSE(RunLength{}.reached(1000000, 1e6));
}
