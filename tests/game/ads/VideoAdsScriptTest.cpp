/*
 * Checks the video ad script and the rewarded button against a simulated video network: which
 * placement is played, how the end of a view is reported, and what start-up accepts. A request
 * names a sender and says whether it is rewarded; rewarded requests end in one success or cancel
 * event on the manager, while plain ones end without an answer. Settling the rig runs start-up and
 * the first load, so settings and scripted loads come before it and scripted shows after it.
 * Results are read from the network's call counts, the log and the trace.
 */
#include <gtest/gtest.h>

#include "game/ads/VideoAdsRewardedButton.h"
#include "platform/ads/LoadOutcome.h"
#include "tests/game/ads/AdsFixture.h"

using ads_test::AdsRig;
using ads_test::counting;
using game::ads::VideoAdsScript;
using platform::ads::AdSlot;
using platform::ads::LoadOutcome;
using platform::ads::ShowOutcome;

namespace {

using VideoAdsScriptTest = ads_test::AdsTest;

// Counts the answers sent back to a requester, which the trace records as messages with this
// operation. The comparison adds 1 for a match and 0 otherwise.
int answers(const AdsRig& rig) {
  int n = 0;
  for (const auto& e : rig.trace.of("message")) n += e.get("op") == "CallBackMethod";
  return n;
}

}  // namespace

TEST_F(VideoAdsScriptTest, APlainVideoPlaysTheVideoPlacementAndIsNeverAnswered) {
  AdsRig rig;
  rig.settle();
  rig.video->ShowAd(rig.ads->ref(), false);
  rig.frames(4);
  EXPECT_EQ(rig.sim().count("VideoAds.show video"), 1);
  EXPECT_EQ(rig.trace.ads().back(), "VideoAds video completed");
  // Checked once the view has completed, when a rewarded request would have had its answer.
  EXPECT_EQ(answers(rig), 0);
}

TEST_F(VideoAdsScriptTest, ARewardedViewIsAnsweredOnceByHowItEnded) {
  struct Case {
    ShowOutcome outcome;
    bool success;
    platform::LogLevel level;
    const char* log;
  };
  // Only a completed view earns the reward. Skipping and closing early share one warning, and a
  // failed show is logged as an error, yet all three end in a cancel.
  const Case cases[] = {
      {ShowOutcome::Completed, true, platform::LogLevel::Info, "Video completed. User rewarded 250 credits."},
      {ShowOutcome::Skipped, false, platform::LogLevel::Warning, "Video was skipped."},
      {ShowOutcome::ClosedEarly, false, platform::LogLevel::Warning, "Video was skipped."},
      {ShowOutcome::FailedToShow, false, platform::LogLevel::Error, "Video failed to show."},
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
    rig.video->ShowAd(rig.ads->ref(), true);
    EXPECT_EQ(rig.sim().count("VideoAds.show rewardedVideo"), 1);
    rig.frames(4);
    EXPECT_EQ(success, c.success ? 1 : 0);
    EXPECT_EQ(cancel, c.success ? 0 : 1);
    EXPECT_TRUE(log.contains(c.level, c.log));
    EXPECT_TRUE(rig.video->IsAdAvailable());  // a new video loaded after the view
  }
}

TEST_F(VideoAdsScriptTest, WithNoVideoReadyTheToastShowsAndOnlyRewardedRequestsAreAnswered) {
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "plain");
    AdsRig rig;
    // Far more failures than the test can use up, so no retry during the settling frames gets a
    // video ready.
    rig.script(AdSlot::Video, 1000, LoadOutcome::failure(204));
    rig.settle();
    int cancel = 0;
    rig.manager->onVideoCancelEvent = counting(cancel);
    rig.video->ShowAd(rig.ads->ref(), rewarded);
    // The cancel is raised inside the call, before a frame has run; the toast is looked for a
    // frame later.
    EXPECT_EQ(cancel, rewarded ? 1 : 0);
    rig.frames(1);
    ASSERT_EQ(rig.trace.of("toast").size(), 1u);
    EXPECT_EQ(rig.trace.of("toast")[0].get("text"), VideoAdsScript::kNoVideoToast);
    EXPECT_EQ(answers(rig), rewarded ? 1 : 0);
    // The emptiness test comes first because back() needs an element. A position of 0 from rfind
    // would mean the latest ad entry starts with VideoAds, that is, a video was played after all.
    EXPECT_TRUE(rig.trace.ads().empty() || rig.trace.ads().back().rfind("VideoAds", 0) != 0);
  }
}

TEST_F(VideoAdsScriptTest, StartUpChecksTheGameIdThePlatformAndAnEarlierStart) {
  struct Case {
    const char* gameId;
    bool supported;
    bool startedBefore;
    platform::LogLevel level;
    const char* log;
    bool available;
  };
  const Case cases[] = {
      {"", true, false, platform::LogLevel::Error, "the game id is empty", false},
      {"game", false, false, platform::LogLevel::Warning, "not supported", false},
      {"game", true, true, platform::LogLevel::Info, "already initialised", true},
      {"game", true, false, platform::LogLevel::Info, "with game id game, test mode enabled", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    AdsRig rig;
    // Start-up reads these settings while the rig settles, so they have to be in place before
    // that.
    rig.video->androidGameId = c.gameId;
    rig.video->enableTestMode = true;
    rig.sim().settings().videoSupported = c.supported;
    // The network is already running under another id here. The script reports this and still ends
    // up with videos available, so an earlier start does not count as a failure.
    if (c.startedBefore) platform::ads::AdNetworks::of(rig.world).videoAds().initialize("earlier", false);
    platform::LogCapture log;
    rig.settle();
    EXPECT_TRUE(log.contains(c.level, c.log));
    EXPECT_EQ(rig.manager->IsVideoNetAdAvailabe(), c.available);
  }
}

TEST_F(VideoAdsScriptTest, TheRewardedButtonPlaysItsPlacementOrTheDefaultOne) {
  struct Case {
    const char* zoneId;
    const char* shown;
  };
  // The second case plays the placement named in zoneId, and the first falls back to the one
  // called video.
  for (const Case& c : {Case{"", "VideoAds.show video"}, Case{"bonus", "VideoAds.show bonus"}}) {
    SCOPED_TRACE(c.shown);
    AdsRig rig;
    auto& button = rig.world.createObject("Button").addComponent<game::ads::VideoAdsRewardedButton>();
    button.zoneId = c.zoneId;
    EXPECT_EQ(button.rewardQty, 250);
    button.ShowAd();  // nothing ready yet: nothing
    EXPECT_EQ(rig.sim().count(c.shown), 0);
    rig.settle();
    button.ShowAd();
    EXPECT_EQ(rig.sim().count(c.shown), 1);
    rig.frames(4);
    // The button's views do not go through a sender, so even a finished one leaves no answer
    // message in the trace.
    EXPECT_EQ(answers(rig), 0);
  }
}
