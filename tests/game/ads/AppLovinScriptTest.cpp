/*
 * Drives the AppLovin interstitial and rewarded ad code against a simulated network whose load and
 * show outcomes are scripted ahead, then compares recorded call times, counters, log lines and
 * manager events. A test scripts outcomes on a rig, lets frames run so that loads, retries and
 * notifications happen, and reads the results from the simulation. Loads use up their scripted
 * outcomes in order, so the scripting has to come before the frames that trigger them. The retry
 * tests depend on simulated time, while the show tests settle the rig first so that start-up loads
 * are finished.
 */
#include <gtest/gtest.h>

#include "platform/ads/LoadOutcome.h"
#include "platform/ads/SimulatedMediation.h"
#include "tests/game/ads/AdsFixture.h"

using ads_test::AdsRig;
using ads_test::counting;
using game::ads::AppLovinScript;
using platform::ads::AdSlot;
using platform::ads::LoadOutcome;
using platform::ads::ShowOutcome;

namespace {

using AppLovinScriptTest = ads_test::AdsTest;

// Dividing seconds by this gives a frame count, and the cast to int may drop a fraction. Time
// windows in these tests therefore end well clear of the event they wait for.
constexpr double kFrame = 1.0 / 60;

// Seconds between consecutive calls named `what`.
std::vector<double> gaps(AdsRig& rig, const char* what) {
  std::vector<double> t = rig.sim().times(what);
  std::vector<double> out;
  // Starting at 1 makes no calls, or a single call, give an empty list. Calls at 0, 2 and 6 s give
  // 2 and 4.
  for (size_t i = 1; i < t.size(); ++i) out.push_back(t[i] - t[i - 1]);
  return out;
}

}  // namespace

// Attempts count from 1: attempt 1 waits 2 s, attempt 6 reaches 64 s, and attempts 7 and 8 show
// that the delay stays there.
TEST_F(AppLovinScriptTest, RetryDelayDoublesFromTwoSecondsUpToSixtyFour) {
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 1; attempt <= 8; ++attempt)
    EXPECT_FLOAT_EQ(AppLovinScript::retryDelaySeconds(attempt), expected[attempt - 1]) << attempt;
}

TEST_F(AppLovinScriptTest, SevenFailedLoadsRetryAfterTheBackOffSeriesAndASuccessResetsIt) {
  AdsRig rig;
  // The outcomes are queued in order: loads 1 to 7 fail, load 8 fills and load 9, the one after
  // the ad is hidden, fails.
  rig.script(AdSlot::MediationInterstitial, 7, LoadOutcome::failure(204));
  rig.script(AdSlot::MediationInterstitial, 1, LoadOutcome::fill());
  rig.script(AdSlot::MediationInterstitial, 1, LoadOutcome::failure(204));
  platform::LogCapture log;
  // The seven delays add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so 200 s also covers the
  // eighth load, which fills.
  rig.frames(static_cast<int>(200 / kFrame));
  EXPECT_TRUE(log.contains("Interstitial failed to load with error code: 204"));
  EXPECT_TRUE(log.contains("Interstitial loaded"));
  EXPECT_EQ(rig.appLovin->interstitialRetryAttempt, 0);
  // Shown and hidden, the next load fails: its retry waits 2 s again.
  rig.manager->ShowAppLovinInterstitial();
  rig.frames(static_cast<int>(1 / kFrame));
  EXPECT_EQ(rig.appLovin->interstitialRetryAttempt, 1);
  rig.frames(static_cast<int>(2 / kFrame));
  std::vector<double> g = gaps(rig, "AppLovin.loadInterstitial");
  // Each retry follows its failure (reported a frame after the load) by the delay.
  const double delays[] = {2, 4, 8, 16, 32, 64, 64};
  // Ten loads give nine gaps: seven back-off waits, the stretch from the filled load to the reload
  // after hiding, and the final retry. The assertion also keeps the loop below inside the vector.
  ASSERT_EQ(g.size(), 9u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_GE(g[i], delays[i]) << i;
    // Three frames of slack cover the failure being reported a frame late and the wait ending on a
    // frame boundary.
    EXPECT_LE(g[i], delays[i] + 3 * kFrame) << i;
  }
  EXPECT_GE(rig.sim().times("AppLovin.loadInterstitial").back() -
                rig.sim().times("AppLovin.showInterstitial").back(),
            2);
  EXPECT_EQ(rig.sim().count("AppLovin.loadInterstitial"), 10);
}

TEST_F(AppLovinScriptTest, RetriesRunInRealTimeWhileTheGameIsPaused) {
  AdsRig rig;
  rig.script(AdSlot::MediationRewarded, 2, LoadOutcome::failure(204));
  // With game time stopped, a retry timed by the scaled clock would not come due, and the load
  // count would stay at 1.
  rig.world.time().setTimeScale(0);
  rig.frames(static_cast<int>(7 / kFrame));
  EXPECT_EQ(rig.sim().count("AppLovin.loadRewarded"), 3);  // at 0, 2 and 2 + 4 s
  EXPECT_EQ(rig.appLovin->rewardedRetryAttempt, 0);
  EXPECT_TRUE(rig.appLovin->IsVideoAdLoaded());
}

TEST_F(AppLovinScriptTest, TheTwoRetryCountersAreIndependent) {
  AdsRig rig;
  rig.script(AdSlot::MediationRewarded, 3, LoadOutcome::failure(204));
  rig.script(AdSlot::MediationInterstitial, 1, LoadOutcome::failure(204));
  // Rewarded loads fail at about 0, 2 and 6 s and the next is due 8 s later, so 6.5 s catches the
  // counter at 3.
  rig.frames(static_cast<int>(6.5 / kFrame));
  EXPECT_EQ(rig.appLovin->rewardedRetryAttempt, 3);
  EXPECT_EQ(rig.appLovin->interstitialRetryAttempt, 0);  // failed once, then loaded at 2 s
}

TEST_F(AppLovinScriptTest, EachRewardedViewIsAnsweredOnceAndReloads) {
  struct Case {
    ShowOutcome outcome;
    int success, cancel;
    int reloads;  // reward and hidden each start a load; a failed display one
    const char* log;
  };
  const Case cases[] = {
      {ShowOutcome::Completed, 1, 0, 2, "Rewarded ad received reward"},
      {ShowOutcome::Skipped, 0, 1, 1, "Rewarded ad dismissed"},
      {ShowOutcome::ClosedEarly, 0, 1, 1, "Rewarded ad dismissed"},
      {ShowOutcome::FailedToShow, 0, 1, 1, "Rewarded ad failed to display with error code: 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ads::showOutcomeName(c.outcome));
    // A new rig for each case keeps scripted shows, counters and call records from carrying over.
    AdsRig rig;
    rig.settle();
    ASSERT_TRUE(rig.appLovin->IsVideoAdLoaded());
    rig.sim().scriptShows({c.outcome});
    int success = 0, cancel = 0;
    rig.manager->onVideoSuccessEvent = counting(success);
    rig.manager->onVideoCancelEvent = counting(cancel);
    platform::LogCapture log;
    // Taken after settling, so that the difference below counts just the loads this view starts.
    int loads = rig.sim().count("AppLovin.loadRewarded");
    rig.appLovin->ShowRewardedAd(rig.ads->ref());
    EXPECT_EQ(rig.appLovin->callSender.get(), rig.ads);
    rig.frames(4);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_EQ(rig.sim().count("AppLovin.loadRewarded") - loads, c.reloads);
    EXPECT_TRUE(log.contains(c.log));
    EXPECT_EQ(log.contains("Rewarded ad displayed"), c.outcome != ShowOutcome::FailedToShow);
  }
}

TEST_F(AppLovinScriptTest, ShowingARewardedAdThatIsNotReadyLoadsOneAndAnswersFalse) {
  AdsRig rig;
  rig.script(AdSlot::MediationRewarded, 1, LoadOutcome::failure(204));
  rig.settle();
  ASSERT_FALSE(rig.appLovin->IsVideoAdLoaded());
  int cancel = 0;
  rig.manager->onVideoCancelEvent = counting(cancel);
  int loads = rig.sim().count("AppLovin.loadRewarded");
  rig.appLovin->ShowRewardedAd(rig.ads->ref());
  // No frame runs between the request and this check, so the cancel answer has to come from within
  // the call itself.
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(rig.sim().count("AppLovin.loadRewarded"), loads + 1);
  EXPECT_EQ(rig.sim().count("AppLovin.showRewarded"), 0);
}

TEST_F(AppLovinScriptTest, WithoutAnSdkKeyTheNetworkNeverStarts) {
  AdsRig rig;
  // Set before any frame runs, because start-up reads the key while the rig settles. The script
  // treats this text as no key, logs the error and requests no ads.
  rig.appLovin->SdkKey = "ENTER_SDK_KEY_HERE";
  platform::LogCapture log;
  rig.settle();
  EXPECT_TRUE(log.contains(platform::LogLevel::Error, "SDK key is not set"));
  EXPECT_EQ(rig.sim().count("AppLovin.loadInterstitial"), 0);
  EXPECT_FALSE(rig.appLovin->IsVideoAdLoaded());
}

TEST_F(AppLovinScriptTest, InitialisingAgainDoesNotHandleNotificationsTwice) {
  AdsRig rig;
  rig.settle();
  // A second initialisation by hand. Were the notification handlers registered twice, one
  // completed view would raise the success event and write the reward line twice.
  rig.appLovin->InitializeRewardedAds();
  rig.sim().scriptShows({ShowOutcome::Completed});
  int success = 0;
  rig.manager->onVideoSuccessEvent = counting(success);
  platform::LogCapture log;
  rig.frames(2);
  rig.appLovin->ShowRewardedAd(rig.ads->ref());
  rig.frames(4);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(log.count("Rewarded ad received reward"), 1);
}
