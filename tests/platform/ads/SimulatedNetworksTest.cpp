/*
 * Drives the simulated ad networks frame by frame and checks what their callbacks, log and trace
 * report. A test scripts the outcome of coming loads and shows on the world's Simulation, calls an
 * SDK as the game would, then runs frames, because replies come through later frames and not
 * inside the call. The Networks fixture sets the delays to zero, so a frame or two is enough for a
 * reply; tests about timing set their own delay and count frames. Callbacks append to `heard` and
 * the trace sink collects one line per "ad" event, so the order of events is checked as well as
 * their presence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdNetworkSimulation.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/LoadScript.h"
#include "platform/ads/SimulatedMediation.h"
#include "platform/ads/SimulatedMobileAds.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;
using namespace platform::ads;

namespace {

// Delays below are counted in these frames: 15 of them make 0.25 s and 60 make one second. Timed
// checks stop one frame short of the limit or run one past it, so float rounding at the exact
// frame can't decide the result.
constexpr float kFrame = 1.0f / 60;

void frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.frame(kFrame);
}

// Records the "ad" events of a world.
class AdTrace : public TraceSink {
 public:
  // Keeps the values and drops the keys, joined by single spaces in the order the fields arrive,
  // so a whole event compares as one string such as "AdMob banner shown unit".
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) override {
    if (type != "ad") return;
    std::string line;
    for (const auto& [k, v] : fields) line += (line.empty() ? "" : " ") + v;
    lines.push_back(line);
  }
  std::vector<std::string> lines;
};

// The networks belong to a world, so each test gets fresh settings, scripts and random draws with
// its own World.
class Networks : public ::testing::Test {
 protected:
  // The log switch is not tied to a world, so TearDown has to turn it back on for the tests that
  // follow. The settings must be zeroed before the test body makes its first request.
  void SetUp() override {
    setLogToStderr(false);
    world.setTraceSink(&trace);
    SimulationSettings& s = sim().settings();
    s.initSeconds = 0;
    s.loadSeconds = 0;
    s.showSeconds = 0;
  }
  void TearDown() override { setLogToStderr(true); }
  AdNetworks& nets() { return AdNetworks::of(world); }
  Simulation& sim() { return nets().simulation(); }

  World world;
  AdTrace trace;
  std::vector<std::string> heard;
};

}  // namespace

// Both timed items are queued at the same moment, between frames, and their order of running comes
// from their delays: the half second is queued first but runs last.
TEST(DeliveryQueueTest, ItemsRunAtTheEndOfALaterFrameOnceTheirRealTimeHasPassed) {
  World w;
  DeliveryQueue q(w);
  std::vector<std::string> ran;
  q.after(0, [&] { ran.push_back("before the first frame"); });
  frames(w, 1);
  EXPECT_EQ(ran, std::vector<std::string>{"before the first frame"});
  // Queued during a frame: never in that frame.
  q.next([&] {
    ran.push_back("next");
    // Queuing from inside a running item must not extend the current pass: this one waits for the
    // following frame, otherwise an item that requeues itself would keep a frame from ending.
    q.next([&] { ran.push_back("queued while running"); });
  });
  q.after(0.5, [&] { ran.push_back("half a second"); });
  q.after(0.25, [&] { ran.push_back("a quarter"); });
  EXPECT_EQ(ran.size(), 1u);
  frames(w, 1);
  EXPECT_EQ(ran.back(), "next");
  frames(w, 1);
  EXPECT_EQ(ran.back(), "queued while running");
  w.time().setTimeScale(0);  // real time goes on
  // Two frames have already passed since the timed items were queued, so this makes 16, about
  // 0.267 s: past the quarter, short of the half. The next 15 make 31, about 0.517 s.
  frames(w, 14);
  EXPECT_EQ(ran.back(), "a quarter");
  frames(w, 15);
  EXPECT_EQ(ran.back(), "half a second");
  EXPECT_EQ(q.pending(), 0u);
}

// Semicolons separate slots, commas separate outcomes, and "*n" repeats one. So "fail:204*3, fill"
// gives four outcomes, with index 2 the last of the repeated failures. A numeric reason becomes a
// code with a message made from it; other text is the message itself.
TEST(LoadScriptTest, ReadsLoadAndShowScripts) {
  auto loads =
      LoadScript::parseLoads("AdMob.banner fail:No fill, fill; AppLovin.interstitial fail:204*3, fill");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].first, AdSlot::Banner);
  ASSERT_EQ(loads[0].second.size(), 2u);
  EXPECT_EQ(loads[0].second[0].messageText(), "No fill");
  EXPECT_FALSE(loads[0].second[0].filled);
  EXPECT_TRUE(loads[0].second[1].filled);
  EXPECT_EQ(loads[1].first, AdSlot::MediationInterstitial);
  ASSERT_EQ(loads[1].second.size(), 4u);
  EXPECT_EQ(loads[1].second[2].codeValue(), 204);
  EXPECT_EQ(loads[1].second[2].messageText(), "Error code 204");
  EXPECT_EQ(LoadScript::parseShows("skipped, completed*2, failed, closed"),
            (std::vector<ShowOutcome>{ShowOutcome::Skipped, ShowOutcome::Completed, ShowOutcome::Completed,
                                      ShowOutcome::FailedToShow, ShowOutcome::ClosedEarly}));
  // In order: an unknown slot, a slot with no outcomes, an empty failure reason, an unknown
  // outcome, a repeat of zero and a repeat that is not a number.
  for (const char* bad : {"Nope.banner fill", "AdMob.banner", "AdMob.banner fail:", "AdMob.banner maybe",
                          "AdMob.banner fill*0", "AdMob.banner fill*x"})
    EXPECT_THROW(LoadScript::parseLoads(bad), ScriptError) << bad;
  EXPECT_THROW(LoadScript::parseShows("finished"), ScriptError);
}

// At a rate of 0.5, 400 draws should fill about 200 times with a standard deviation of 10, so the
// limits lie five deviations out. Equal first draws in a second world show that the sequence is
// repeatable and not shared between worlds.
TEST_F(Networks, TheFillRateDrawsFromItsOwnSeededGenerator) {
  sim().settings().fillRate = 0.5f;
  int filled = 0;
  std::vector<bool> first;
  for (int i = 0; i < 400; ++i) {
    bool f = sim().nextLoad(AdSlot::Banner).filled;
    filled += f;
    if (i < 32) first.push_back(f);
  }
  EXPECT_GT(filled, 150);
  EXPECT_LT(filled, 250);
  World same;
  AdNetworks::of(same).simulation().settings().fillRate = 0.5f;
  std::vector<bool> again;
  for (int i = 0; i < 32; ++i)
    again.push_back(AdNetworks::of(same).simulation().nextLoad(AdSlot::Banner).filled);
  EXPECT_EQ(first, again);
  // Starts as a fill so that the loop is entered; it stops at the first miss, and the cap of 50
  // keeps a generator that never misses from hanging the test.
  LoadOutcome miss = LoadOutcome::fill();
  for (int i = 0; i < 50 && miss.filled; ++i) miss = sim().nextLoad(AdSlot::Interstitial);
  EXPECT_EQ(miss.messageText(), "No fill");
  EXPECT_EQ(miss.codeValue(), LoadOutcome::kNoFillCode);
}

TEST_F(Networks, InitialisationCompletesLaterAndTheRunnerDefersToALaterFrame) {
  sim().settings().initSeconds = 0.25;
  MobileAdsSdk& sdk = nets().mobileAds();
  int done = 0, ran = 0;
  sdk.initialize([&] { ++done; });
  EXPECT_EQ(done, 0);
  // 14 frames are about 0.233 s, just short of the 0.25 s set above; two more pass it.
  frames(world, 14);
  EXPECT_EQ(done, 0);
  frames(world, 2);
  EXPECT_EQ(done, 1);
  sdk.runOnFrameLoop([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  frames(world, 1);
  EXPECT_EQ(ran, 1);
  sdk.initialize([&] { ++done; });  // already started: completes again, later
  EXPECT_EQ(done, 1);
  // One frame is enough here although initSeconds is still 0.25: a repeated call doesn't wait out
  // the start-up time again.
  frames(world, 1);
  EXPECT_EQ(done, 2);
}

TEST_F(Networks, TestDevicesAndUnitIdsAreChecked) {
  struct Case {
    std::vector<std::string> ids;
    bool warns;
  };
  // Accepted ids are 32 upper-case hexadecimal digits. The warning cases are lower case, 31 digits
  // and an empty list.
  const Case cases[] = {{{"0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210"}, false},
                        {{"0123456789abcdef0123456789abcdef"}, true},
                        {{"0123456789ABCDEF0123456789ABCDE"}, true},
                        {{}, true}};
  for (const Case& c : cases) {
    // A new capture for each case, so a warning from one can't satisfy the next.
    LogCapture log;
    nets().mobileAds().setRequestConfiguration(c.ids);
    EXPECT_EQ(log.contains(LogLevel::Warning, "AdMob (simulated)"), c.warns);
  }
  LogCapture log;
  // An empty unit id is logged at creation but still yields a usable banner object; the caller
  // hears of the failure through the load callback, a frame later.
  auto banner = nets().mobileAds().createBanner("", BannerSize{}, BannerPosition::Top);
  EXPECT_TRUE(log.contains(LogLevel::Error, "banner unit id is not set"));
  banner->onFailedToLoad.add([&](const std::string& m) { heard.push_back(m); });
  banner->load(AdRequest());
  frames(world, 1);
  EXPECT_EQ(heard, std::vector<std::string>{SimulatedMobileAds::kInvalidUnit});
}

TEST_F(Networks, ABannerFollowsItsScriptAndShowsOnlyOnceLoadedAndVisible) {
  sim().scriptLoads(AdSlot::Banner, {LoadOutcome::failure("No fill"), LoadOutcome::fill()});
  auto banner =
      nets().mobileAds().createBanner("unit", nets().mobileAds().smartBannerSize(), BannerPosition::Top);
  banner->onLoaded.add([&] { heard.push_back("loaded"); });
  banner->onFailedToLoad.add([&](const std::string& m) { heard.push_back(m); });
  banner->load(AdRequest());
  frames(world, 1);
  // The second load still reports "loaded" while hidden, but nothing is traced as shown until
  // show() is called.
  banner->hide();
  banner->load(AdRequest());
  frames(world, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"No fill", "loaded"}));
  EXPECT_TRUE(trace.lines.empty());  // hidden before it loaded
  banner->show();
  // Repeated shows trace a single line. Destroying a visible banner traces it as hidden, and a
  // show after that does nothing.
  banner->show();
  banner->destroy();
  banner->show();
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"AdMob banner shown unit", "AdMob banner hidden unit"}));
}

// Only a completed view earns the reward, and it arrives before the close. A view that fails to
// show neither opens nor closes, so code waiting for the close must handle the failure too.
TEST_F(Networks, RewardedViewsOfTheFirstNetworkEndAsScripted) {
  struct Case {
    ShowOutcome outcome;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {ShowOutcome::Completed, {"opening", "reward", "closed"}},
      {ShowOutcome::Skipped, {"opening", "closed"}},
      {ShowOutcome::ClosedEarly, {"opening", "closed"}},
      {ShowOutcome::FailedToShow, {"failed to show: Ad failed to show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(showOutcomeName(c.outcome));
    heard.clear();
    auto ad = nets().mobileAds().createRewarded("unit");
    ad->onOpening.add([&] { heard.push_back("opening"); });
    ad->onUserEarnedReward.add([&](const AdReward&) { heard.push_back("reward"); });
    ad->onClosed.add([&] { heard.push_back("closed"); });
    ad->onFailedToShow.add([&](const std::string& m) { heard.push_back("failed to show: " + m); });
    // If this early show reported anything, even a failure, the exact comparison with the case's
    // list would fail.
    ad->show();  // not loaded: nothing
    ad->load(AdRequest());
    frames(world, 1);
    ASSERT_TRUE(ad->isLoaded());
    sim().scriptShows({c.outcome});
    ad->show();
    // The ad is used up as soon as show() is called, whatever the outcome, before any callback has
    // run.
    EXPECT_FALSE(ad->isLoaded());
    frames(world, 2);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(trace.lines.back(), "AdMob rewarded " + std::string(showOutcomeName(c.outcome)) + " unit");
  }
}

TEST_F(Networks, AHeadlessShowLastsItsRealSecondsWhateverTheTimeScale) {
  sim().settings().showSeconds = 1;
  auto ad = nets().mobileAds().createInterstitial("unit");
  ad->onClosed.add([&] { heard.push_back("closed"); });
  ad->load(AdRequest());
  frames(world, 1);
  world.time().setTimeScale(0);
  ad->show();
  // Counted from show(): 59 frames are just under the one second set, 61 just over. With the time
  // scale at 0, a show timed by game time would never close.
  frames(world, 59);
  EXPECT_TRUE(heard.empty());
  frames(world, 2);
  EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

TEST_F(Networks, TheMediationNetworkNeedsItsKeyAndReportsCodes) {
  MediationSdk& m = nets().mediation();
  m.onSdkInitialized.add([&] { heard.push_back("initialised"); });
  m.onInterstitialLoadFailed.add(
      [&](const std::string& u, int code) { heard.push_back(u + " " + std::to_string(code)); });
  m.onRewardedLoaded.add([&](const std::string& u) { heard.push_back(u + " loaded"); });
  m.onRewardedDisplayed.add([&](const std::string&) { heard.push_back("displayed"); });
  m.onRewardedReceivedReward.add([&](const std::string&, const AdReward&) { heard.push_back("reward"); });
  m.onRewardedHidden.add([&](const std::string&) { heard.push_back("hidden"); });
  m.onRewardedDisplayFailed.add(
      [&](const std::string&, int code) { heard.push_back("display failed " + std::to_string(code)); });
  // Asked for before initialisation, so it is answered with code 503 instead of being held until
  // the SDK is ready.
  m.loadInterstitial("inter");
  frames(world, 1);
  m.setSdkKey("ENTER_SDK_KEY_HERE");
  // This call and the one after the real key together put a single "initialised" in the list
  // below.
  m.initializeSdk();
  frames(world, 2);
  m.setSdkKey("key");
  m.initializeSdk();
  frames(world, 1);
  m.loadInterstitial("ENTER_INTERSTITIAL_AD_UNIT_ID_HERE");
  sim().scriptLoads(AdSlot::MediationInterstitial, {LoadOutcome::failure(7)});
  m.loadInterstitial("inter");
  m.loadRewarded("rew");
  m.loadRewarded("rew");  // already loading: no second load
  frames(world, 1);
  // Replies come in the order of the requests, and the doubled rewarded load is reported once.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"inter 503", "initialised", "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE 400",
                                      "inter 7", "rew loaded"}));
  heard.clear();
  m.showRewarded("rew");
  m.showRewarded("rew");  // showing: not ready
  frames(world, 2);
  // The refused second show reports 409 after the first view's events and doesn't disturb them. No
  // outcome was scripted, so the view completes and pays the reward.
  EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "reward", "hidden", "display failed 409"}));
  EXPECT_EQ(trace.lines.back(), "AppLovin rewarded completed rew");
}

TEST_F(Networks, TheVideoNetworkKeepsAVideoReadyAndReportsHowEachEnded) {
  VideoAdsSdk& v = nets().videoAds();
  // An empty game id leaves the SDK uninitialised, so the show below has no video ready.
  v.initialize("", false);
  EXPECT_FALSE(v.isInitialized());
  std::vector<VideoResult> results;
  VideoShowOptions options;
  options.resultCallback = [&](VideoResult r) { results.push_back(r); };
  v.show(std::nullopt, options);  // nothing ready: failed, later
  EXPECT_TRUE(results.empty());
  frames(world, 1);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Failed});
  v.initialize("game", true);
  EXPECT_TRUE(v.isInitialized());
  // No load is requested: initialising fetches the first video by itself, and the loop below
  // expects another to be ready within four frames of each show, a failed one included.
  frames(world, 3);
  ASSERT_TRUE(v.isReady());
  // VideoResult has no separate value for a video closed early, so it is reported as Skipped.
  const std::pair<ShowOutcome, VideoResult> cases[] = {{ShowOutcome::Completed, VideoResult::Finished},
                                                       {ShowOutcome::Skipped, VideoResult::Skipped},
                                                       {ShowOutcome::ClosedEarly, VideoResult::Skipped},
                                                       {ShowOutcome::FailedToShow, VideoResult::Failed}};
  for (const auto& [outcome, result] : cases) {
    results.clear();
    sim().scriptShows({outcome});
    v.show(std::string("rewardedVideo"), options);
    EXPECT_FALSE(v.isReady());
    frames(world, 2);
    EXPECT_EQ(results, std::vector<VideoResult>{result});
    frames(world, 2);
    EXPECT_TRUE(v.isReady());
  }
  // Showing without options is allowed, so no result callback is needed; with no placement given,
  // the trace line ends in "video".
  v.show(std::nullopt);
  frames(world, 2);
  EXPECT_EQ(trace.lines.back(), "VideoAds video completed video");
}

TEST_F(Networks, TheSimulationComponentAppliesItsFieldsAndScripts) {
  LogCapture log;
  auto& c = world.createObject("AdsManager").addComponent<AdNetworkSimulation>();
  c.loadSeconds = 3;
  c.showOutcome = "skipped";
  // The component's fields reach the settings during this first frame, replacing the zero load
  // time set by the fixture.
  world.frame(kFrame);
  EXPECT_DOUBLE_EQ(sim().settings().loadSeconds, 3);
  EXPECT_EQ(sim().settings().showOutcome, ShowOutcome::Skipped);
  c.ScriptShows("failed");
  EXPECT_EQ(sim().nextShow(), ShowOutcome::FailedToShow);
  // The script held one outcome, now used up, so the draw falls back to the showOutcome setting.
  EXPECT_EQ(sim().nextShow(), ShowOutcome::Skipped);
  c.ScriptLoads("VideoAds.video fail:9");
  EXPECT_EQ(sim().nextLoad(AdSlot::Video).codeValue(), 9);
  // LoadScript throws on a bad script, but the component turns that into a logged error, so a
  // mistyped script doesn't stop the game.
  c.ScriptLoads("AdMob.nothing fill");
  EXPECT_TRUE(log.contains(LogLevel::Error, "unknown ad slot \"AdMob.nothing\""));
  c.SetShowOutcome("finished");
  EXPECT_TRUE(log.contains(LogLevel::Error, "unknown show outcome \"finished\""));
  // A rejected name leaves the earlier outcome in the field.
  EXPECT_EQ(c.showOutcome, "skipped");
}
