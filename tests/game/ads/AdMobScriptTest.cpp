/*
 * Checks how the AdMob wrapper requests, shows and answers for its ads on a simulated network. A
 * test builds an AdsRig, scripts the loads or shows that should fail, runs frames, then reads the
 * simulation's calls, the traced messages and the captured log. Scripted load outcomes are used up
 * in order, one per load, so they have to be set before the request they are meant for. Loads and
 * views end only as frames run, so a check placed before frames() tests what a call does at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/LoadOutcome.h"
#include "platform/ads/RewardedAd.h"
#include "platform/device/Services.h"
#include "tests/game/ads/AdsFixture.h"

using ads_test::AdsRig;
using ads_test::counting;
using platform::ads::AdSlot;
using platform::ads::BannerSize;
using platform::ads::LoadOutcome;
using platform::ads::ShowOutcome;
using platform::device::Orientation;

namespace {

using AdMobScriptTest = ads_test::AdsTest;

// Counts the traced messages named `op`. An empty `arg` accepts every argument, so the helper
// cannot ask for messages whose argument is itself empty.
int messages(const AdsRig& rig, const std::string& op, const std::string& arg = "") {
  int n = 0;
  for (const auto& e : rig.trace.of("message"))
    if (e.get("op") == op && (arg.empty() || e.get("arg") == arg)) ++n;
  return n;
}

}  // namespace

TEST_F(AdMobScriptTest, NothingIsRequestedBeforeTheStartHasRunOnTheFrameLoop) {
  AdsRig rig;
  rig.frames(2);  // frame 1 starts the network; its completion arrives at the end of frame 2
  EXPECT_EQ(rig.sim().count("AdMob.initialize"), 1);
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 0);
  // The mark cuts off the calls of the first two frames, so the list below holds what frame 3
  // alone requested. Calls other than creates are dropped, but the order of the four creates still
  // counts.
  size_t mark = rig.sim().calls().size();
  rig.frames(1);
  std::vector<std::string> calls = rig.callsSince(mark);
  std::vector<std::string> creates;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(creates),
               [](const std::string& c) { return c.starts_with("AdMob.create"); });
  EXPECT_EQ(creates, (std::vector<std::string>{"AdMob.createBanner", "AdMob.createInterstitial",
                                               "AdMob.createRewarded", "AdMob.createNativeLoader"}));
  EXPECT_EQ(rig.native->idNative, "native");
}

TEST_F(AdMobScriptTest, OnlyTheFirstExactNoFillGetsTheFallbackBanner) {
  struct Case {
    const char* first;
    bool fallback;
  };
  const Case cases[] = {{"No fill", true},
                        {"no fill", false},
                        {"No fill.", false},
                        {"No Fill", false},
                        {"Internal error", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    AdsRig rig;
    // For "no fill", load 1 fails and is reported; the later RequestBanner() makes load 2, whose
    // "No fill" brings the fallback, load 3, which fails too: three creates, two messages. For "No
    // fill", settle() already uses loads 1 and 2: two creates, one message. A new rig per row
    // keeps a used fallback and the counts from carrying over.
    rig.script(AdSlot::Banner, 1, LoadOutcome::failure(c.first));
    rig.script(AdSlot::Banner, 3, LoadOutcome::failure("No fill"));
    platform::LogCapture log;
    rig.settle();
    EXPECT_TRUE(log.contains(std::string("HandleFailedToReceiveAd event received with message: ") + c.first));
    if (c.fallback) {
      // The fallback was asked for without telling the manager; its own "No fill" is reported.
      EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 2);
      EXPECT_EQ(messages(rig, "OnAdMobBannerFailed"), 1);
      EXPECT_TRUE(rig.admob->bannerFailedAtFirst);
    } else {
      EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 1);
      EXPECT_EQ(messages(rig, "OnAdMobBannerFailed"), 1);
      EXPECT_FALSE(rig.admob->bannerFailedAtFirst);
      // The fallback stays available for a later "No fill".
      rig.admob->RequestBanner();
      rig.frames(4);
      EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 3);
      EXPECT_TRUE(rig.admob->bannerFailedAtFirst);
      EXPECT_EQ(messages(rig, "OnAdMobBannerFailed"), 2);
    }
    EXPECT_TRUE(rig.manager->isBannerFailed);
    EXPECT_FALSE(rig.admob->isBannerLoaded);
  }
}

TEST_F(AdMobScriptTest, ALoadedBannerIsNotRequestedAgain) {
  AdsRig rig;
  rig.settle();
  ASSERT_TRUE(rig.admob->isBannerLoaded);
  rig.manager->RequestBanner();
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 1);
  // Destroying the banner is what lets the next request through. The new one is created inside
  // that call, as no frame runs before the count.
  rig.manager->DestroyBanner();
  rig.manager->RequestBanner();
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 2);
}

TEST_F(AdMobScriptTest, FallbackBannerSizeByOrientationAndDensity) {
  struct Case {
    Orientation orientation;
    float dpi;
    BannerSize::Kind kind;
    int height;  // of the custom size; 0: not checked
    int bannerHeight;
  };
  // Two results share the limit of 400 dpi, which itself still counts as low. The size is custom
  // only in portrait, either way up, above 400; the height is 50 above 400 in both orientations
  // and 32 otherwise. So landscape at 401 gives a smart size with height 50, and portrait at 400 a
  // smart size with height 32.
  const Case cases[] = {
      {Orientation::Portrait, 401, BannerSize::Kind::Custom, 50, 50},
      {Orientation::PortraitUpsideDown, 480, BannerSize::Kind::Custom, 50, 50},
      {Orientation::Portrait, 400, BannerSize::Kind::Smart, 0, 32},
      {Orientation::LandscapeLeft, 401, BannerSize::Kind::Smart, 0, 50},
      {Orientation::LandscapeRight, 160, BannerSize::Kind::Smart, 0, 32},
  };
  AdsRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << platform::device::orientationName(c.orientation) << " " << c.dpi);
    platform::device::setOrientation(c.orientation);
    platform::device::Services::of(rig.world).display().dpi = c.dpi;
    BannerSize size = rig.admob->CalculateBannerSize();
    EXPECT_EQ(size.kind, c.kind);
    EXPECT_EQ(size.width, BannerSize::kFullWidth);
    if (c.height) {
      EXPECT_EQ(size.height, c.height);
    }
    EXPECT_EQ(rig.admob->CalculateBannerHeight(), c.bannerHeight);
  }
}

TEST_F(AdMobScriptTest, ARewardAnswersOnceAndLeavesANewRewardedAdLoading) {
  AdsRig rig;
  rig.settle();
  ASSERT_TRUE(rig.admob->IsVideoAdLoaded());
  // A second owner of the shown ad: the wrapper replaces its own pointer after the view, and the
  // test still needs the old object to compare and to fire its event again.
  std::shared_ptr<platform::ads::RewardedAd> shown = rig.admob->rewardBasedVideo;
  int success = 0, cancel = 0;
  rig.manager->onVideoSuccessEvent = counting(success);
  rig.manager->onVideoCancelEvent = counting(cancel);
  rig.manager->ShowVideoAd();
  EXPECT_EQ(rig.manager->videoAdCount, 2);
  rig.frames(3);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(cancel, 0);  // the view closed after its reward: no second answer
  EXPECT_NE(rig.admob->rewardBasedVideo, shown);
  EXPECT_EQ(rig.sim().count("AdMob.createRewarded"), 2);
  EXPECT_FALSE(rig.admob->isRewarded);  // cleared again by the new request
  // A repeated reward notification of the view already answered, and a stray handler call,
  // answer nothing more.
  shown->onUserEarnedReward.invoke(platform::ads::AdReward{"coins", 10});
  rig.admob->HandleUserEarnedReward();
  rig.frames(3);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(messages(rig, "CallBackMethod"), 1);
  EXPECT_TRUE(rig.admob->IsVideoAdLoaded());
}

TEST_F(AdMobScriptTest, ARewardedViewWithoutItsRewardAnswersFalseOnce) {
  struct Case {
    ShowOutcome outcome;
    int success, cancel;
    const char* log;
  };
  // The completed row is the contrast: it logs the same closing line as a skipped view but answers
  // true, so closing alone does not decide the answer. A view that fails to show has its own log
  // line and still answers false.
  const Case cases[] = {
      {ShowOutcome::Completed, 1, 0, "HandleRewardedAdClosed event received"},
      {ShowOutcome::Skipped, 0, 1, "HandleRewardedAdClosed event received"},
      {ShowOutcome::ClosedEarly, 0, 1, "HandleRewardedAdClosed event received"},
      {ShowOutcome::FailedToShow, 0, 1, "HandleRewardedAdFailedToShow event received with message: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ads::showOutcomeName(c.outcome));
    AdsRig rig;
    rig.settle();
    rig.sim().scriptShows({c.outcome});
    int success = 0, cancel = 0;
    rig.manager->onVideoSuccessEvent = counting(success);
    rig.manager->onVideoCancelEvent = counting(cancel);
    platform::LogCapture log;
    rig.admob->ShowVideoAd(rig.ads->ref());
    rig.frames(4);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_TRUE(log.contains(c.log));
    EXPECT_EQ(rig.trace.ads().back(),
              std::string("AdMob rewarded ") + std::string(platform::ads::showOutcomeName(c.outcome)));
  }
}

TEST_F(AdMobScriptTest, ShowVideoAdWithNothingLoadedAnswersFalseAtOnce) {
  AdsRig rig;
  rig.script(AdSlot::Rewarded, 1, LoadOutcome::failure("No fill"));
  rig.settle();
  int success = 0, cancel = 0;
  rig.manager->onVideoSuccessEvent = counting(success);
  rig.manager->onVideoCancelEvent = counting(cancel);
  rig.admob->ShowVideoAd(rig.ads->ref());
  // Checked before a frame runs, so the false answer comes from inside ShowVideoAd(). A second,
  // late answer would make the sum below 2.
  EXPECT_EQ(cancel, 1);
  rig.frames(4);
  EXPECT_EQ(success + cancel, 1);
  EXPECT_EQ(rig.sim().count("AdMob.rewarded.show"), 0);
}

TEST_F(AdMobScriptTest, ShowingWhatIsNotLoadedRequestsOrLogs) {
  AdsRig rig;
  platform::LogCapture log;
  rig.admob->ShowInterstitial();  // no interstitial yet: nothing
  rig.admob->ShowRewardBasedVideo();
  EXPECT_TRUE(log.contains("Reward based video ad is not ready yet."));
  // Scripting the failure this late still works: the first requests go out in the third frame, and
  // none has run yet.
  rig.script(AdSlot::Interstitial, 1, LoadOutcome::failure("No fill"));
  rig.settle();
  EXPECT_TRUE(log.contains("HandleInterstitialFailedToLoad event received with message: No fill"));
  EXPECT_EQ(rig.sim().count("AdMob.createInterstitial"), 1);
  // The interstitial that failed still exists, so this call logs, destroys it and creates another.
  // Only one failure was scripted, so the new load fills within the two frames below and the next
  // call shows it.
  rig.admob->ShowInterstitial();
  EXPECT_TRUE(log.contains("Interstitial is not ready yet."));
  EXPECT_EQ(rig.sim().count("AdMob.createInterstitial"), 2);
  EXPECT_EQ(rig.sim().count("AdMob.interstitial.destroy"), 1);
  rig.frames(2);
  rig.admob->ShowInterstitial();
  rig.frames(3);
  EXPECT_TRUE(log.contains("HandleInterstitialOpened event received"));
  EXPECT_TRUE(log.contains("HandleInterstitialClosed event received"));
  EXPECT_FALSE(rig.admob->IsInterLoaded());  // shown: no new one until asked
}
