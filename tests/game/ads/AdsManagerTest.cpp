/*
 * Checks the ads manager's decisions: which network serves a rewarded request, which stored
 * operation gets the answer, when an interstitial shows, and how the banner flags follow loads and
 * failures. The manager keeps one success and one cancel operation for all networks, so a later
 * request changes what an earlier view runs. Two counters with similar names are separate:
 * Constansts::adCount is a static that the fixture resets, while Keys::AdCount lives in the
 * settings of the rig's world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/ads/AdsManager.h"
#include "game/state/Keys.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/LoadOutcome.h"
#include "platform/device/Services.h"
#include "platform/scene/SceneFiles.h"
#include "platform/settings/Settings.h"
#include "support/FixtureScenes.h"
#include "tests/game/ads/AdsFixture.h"

using ads_test::AdsRig;
using ads_test::counting;
using game::ads::AdsManager;
using game::ads::StoredOperation;
using game::state::Constansts;
using platform::ads::AdSlot;
using platform::ads::LoadOutcome;

namespace {

using AdsManagerTest = ads_test::AdsTest;

const LoadOutcome kNoFill = LoadOutcome::failure("No fill");

// The network whose rewarded view was started among `calls`, or "none".
std::string servedBy(const std::vector<std::string>& calls) {
  // Returns at the first show found, so `calls` should cover a single request. The last text ends
  // in the zoneId that AdsRig sets.
  for (const std::string& w : calls) {
    if (w == "AdMob.rewarded.show") return "AdMob";
    if (w == "AppLovin.showRewarded") return "AppLovin";
    if (w == "VideoAds.show rewardedVideo") return "VideoAds";
  }
  return "none";
}

// Operations that count in a test component, which a test may destroy.
int probeRuns = 0;
class Probe : public platform::Component {
 public:
  // Counts outside the object, so the number can still be read after the Probe is destroyed. It
  // also outlives a test, hence the reset before use.
  void Hit() { ++probeRuns; }
};

}  // namespace

TEST_F(AdsManagerTest, RewardedRequestsFollowTheParityOfAdCountAndAlwaysCountUp) {
  struct Case {
    int adCount;
    bool admobReady, appLovinReady, videoReady;
    const char* served;
  };
  // Even counts try AdMob first and odd ones AppLovin; each falls back to the other, then to the
  // video network. The row with -1 guards the parity test: in C++ -1 % 2 is -1, so comparing the
  // remainder with 1 would take it for even.
  const Case cases[] = {
      {0, true, true, true, "AdMob"},      {1, true, true, true, "AppLovin"},
      {0, false, true, true, "AppLovin"},  {1, true, false, true, "AdMob"},
      {0, false, false, true, "VideoAds"}, {1, false, false, true, "VideoAds"},
      {0, false, false, false, "none"},    {1, false, false, false, "none"},
      {-1, true, true, true, "AppLovin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "adCount " << c.adCount << ", ready " << c.admobReady << c.appLovinReady << c.videoReady);
    AdsRig rig;
    if (!c.admobReady) rig.script(AdSlot::Rewarded, 1, kNoFill);
    if (!c.appLovinReady) rig.script(AdSlot::MediationRewarded, 1, kNoFill);
    // Outcomes are used up one per load. A single failure covers only a slot's first load; the
    // long run keeps the video slot empty through repeated loads.
    if (!c.videoReady) rig.script(AdSlot::Video, 1000, kNoFill);
    rig.settle();
    Constansts::adCount = c.adCount;
    size_t mark = rig.sim().calls().size();
    int successes = 0, cancels = 0;
    rig.manager->ShowRewardedVideoAd(counting(successes), counting(cancels));
    EXPECT_EQ(Constansts::adCount, c.adCount + 1);
    rig.frames(4);
    EXPECT_EQ(servedBy(rig.callsSince(mark)), c.served);
    bool none = std::string(c.served) == "none";
    EXPECT_EQ(rig.trace.of("toast").size(), none ? 1u : 0u);
    // A completed view answers true once; nothing to show answers false once.
    EXPECT_EQ(successes, none ? 0 : 1);
    EXPECT_EQ(cancels, none ? 1 : 0);
  }
}

TEST_F(AdsManagerTest, TheAnswerToTheFirstViewRunsTheOperationOfTheSecondRequest) {
  AdsRig rig;
  rig.settle();
  int firstSuccess = 0, firstCancel = 0, secondSuccess = 0;
  size_t mark = rig.sim().calls().size();
  rig.manager->ShowRewardedVideoAd(counting(firstSuccess), counting(firstCancel));  // adCount 0: AdMob first
  // No frame has run since the first request, so this success operation replaces the first one
  // before the AdMob view can answer. Both views then run it, which makes 2. The first cancel
  // operation stays stored but is not run, as both views complete.
  rig.manager->ShowRewardedVideoAd(counting(secondSuccess));  // adCount 1: AppLovin first
  std::vector<std::string> calls = rig.callsSince(mark);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AdMob.rewarded.show"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AppLovin.showRewarded"), 1);
  // Stops at the first answer. Both answers may arrive in the same frame, so the check below
  // accepts more than one.
  for (int i = 0; i < 10 && secondSuccess == 0; ++i) rig.frames(1);
  EXPECT_EQ(firstSuccess, 0);
  EXPECT_EQ(firstCancel, 0);
  EXPECT_GE(secondSuccess, 1);
  rig.frames(4);
  EXPECT_EQ(secondSuccess, 2);  // each view answered once
}

TEST_F(AdsManagerTest, TheOneOperationFormKeepsTheEarlierCancelOperation) {
  AdsRig rig;
  rig.script(AdSlot::Rewarded, 10, kNoFill);
  rig.script(AdSlot::MediationRewarded, 10, kNoFill);
  rig.script(AdSlot::Video, 1000, kNoFill);
  rig.settle();
  int success = 0, cancel = 0, laterSuccess = 0;
  rig.manager->ShowRewardedVideoAd(counting(success), counting(cancel));
  EXPECT_EQ(cancel, 1);
  // The form with one argument replaces only the success operation. The cancel operation of the
  // first request is still stored and runs inside this call too, taking `cancel` from 1 to 2.
  rig.manager->ShowRewardedVideoAd(counting(laterSuccess));
  EXPECT_EQ(cancel, 2);
  rig.frames(4);
  EXPECT_EQ(success + laterSuccess, 0);
  EXPECT_EQ(Constansts::adCount, 2);
  EXPECT_EQ(rig.trace.of("toast").size(), 2u);
}

TEST_F(AdsManagerTest, AStoredOperationWhoseComponentIsGoneDoesNothing) {
  AdsRig rig;
  rig.settle();
  probeRuns = 0;
  platform::SceneObject& dialog = rig.world.createObject("CrashDialog");
  Probe& probe = dialog.addComponent<Probe>();
  rig.manager->onVideoSuccessEvent = StoredOperation::bind(probe, &Probe::Hit);
  rig.manager->CallBackMethod(true);
  EXPECT_EQ(probeRuns, 1);
  // A bound operation follows the life of its component: once the dialog is gone it reads as empty
  // and running it does nothing, so a late answer cannot reach a destroyed object.
  rig.world.destroyImmediate(dialog);
  EXPECT_TRUE(rig.manager->onVideoSuccessEvent.empty());
  rig.manager->CallBackMethod(true);
  rig.manager->CallBackMethod(false);  // no cancel operation stored: nothing either
  EXPECT_EQ(probeRuns, 1);
}

TEST_F(AdsManagerTest, InterstitialAlternationOnTheStoredAdCount) {
  struct Case {
    std::optional<int> stored;
    bool shows;
    int next;
  };
  // A missing key acts as 1. Stored values 1 and 2 show the ad; the other rows only move the
  // counter. The next values fit one step, add one and turn anything above 2 into 1: 2 gives 3, so
  // 1; 7 gives 8, so 1; -3 gives -2.
  const Case cases[] = {{std::nullopt, true, 2}, {1, true, 2},  {2, true, 1},
                        {0, false, 1},           {7, false, 1}, {-3, false, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : std::string("absent"));
    AdsRig rig;
    rig.settle();
    ASSERT_TRUE(rig.admob->IsInterLoaded());
    if (c.stored) rig.world.settings().setInt(game::state::Keys::AdCount, *c.stored);
    rig.manager->ShowInterstitialAd();
    EXPECT_EQ(rig.sim().count("AdMob.interstitial.show"), c.shows ? 1 : 0);
    EXPECT_EQ(rig.world.settings().getInt(game::state::Keys::AdCount, -99), c.next);
  }
}

TEST_F(AdsManagerTest, InterstitialFailureAlternatesOnlyWithTheInternetReachable) {
  using platform::device::Reachability;
  for (Reachability r :
       {Reachability::NotReachable, Reachability::ViaCarrierData, Reachability::ViaLocalNetwork}) {
    AdsRig rig;
    platform::device::Services::of(rig.world).setReachability(r);
    // No frame runs, so a key found afterwards tells that this call moved the counter.
    rig.manager->OnInterstitialFailed();
    EXPECT_EQ(rig.world.settings().hasKey(game::state::Keys::AdCount), r != Reachability::NotReachable);
  }
}

TEST_F(AdsManagerTest, BannerFlagsFollowLoadsAndTheFirstOfRepeatedFailures) {
  AdsRig rig;
  AdsManager& m = *rig.manager;
  m.OnAdMobBannerFailed();
  EXPECT_TRUE(m.isBannerFailed);
  EXPECT_FALSE(m.isBannerLoaded);
  m.BannerLoaded();
  EXPECT_FALSE(m.isBannerFailed);
  EXPECT_TRUE(m.isBannerLoaded);
  m.OnAdMobBannerFailed();
  // Set by hand as a marker: a failure that is handled clears the flag, so finding it still true
  // shows that the repeat was ignored.
  m.isBannerLoaded = true;  // a second failure before any load changes nothing
  m.OnAdMobBannerFailed();
  EXPECT_TRUE(m.isBannerLoaded);
  int banners = rig.sim().count("AdMob.createBanner");
  m.OnFBBannerFailed();  // already failed: no new request either
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), banners);
  // A load clears the failed flag, so the next failure is handled again. This time it also asks
  // AdMob for a banner, unlike the repeat above.
  m.BannerLoaded();
  m.OnFBBannerFailed();
  EXPECT_TRUE(m.isBannerFailed);
  EXPECT_FALSE(m.isBannerLoaded);
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), banners + 1);
  m.DestroyFBBanner();
  m.BannerLoaded();
  m.DestroyBanner();
  EXPECT_FALSE(m.isBannerLoaded);
  EXPECT_FALSE(rig.admob->isBannerLoaded);
  EXPECT_EQ(rig.sim().count("AdMob.banner.destroy"), 1);
}

TEST_F(AdsManagerTest, TheWrapperReportsBannerLoadsAndFailuresToTheManagerByMessage) {
  AdsRig rig;
  // This text is not "No fill", so the failure is reported without a fallback banner. Only one
  // failure is scripted, so the second request fills.
  rig.script(AdSlot::Banner, 1, LoadOutcome::failure("Internal error"));
  rig.settle();
  EXPECT_TRUE(rig.manager->isBannerFailed);
  rig.admob->RequestBanner();
  rig.frames(2);
  EXPECT_FALSE(rig.manager->isBannerFailed);
  EXPECT_TRUE(rig.manager->isBannerLoaded);
}

TEST_F(AdsManagerTest, ShowingTheInterstitialTwiceShowsOneAndRequestsNone) {
  AdsRig rig;
  rig.settle();
  int created = rig.sim().count("AdMob.createInterstitial");
  // No frame runs between the three calls, so the first view is still open when the others arrive.
  // ShowChartboost() adds neither a show nor a request.
  rig.manager->ShowAdmobInterstitial();
  rig.manager->ShowAdmobInterstitial();
  rig.manager->ShowChartboost();
  rig.frames(4);
  EXPECT_EQ(rig.sim().count("AdMob.interstitial.show"), 1);
  EXPECT_EQ(rig.sim().count("AdMob.createInterstitial"), created);
  EXPECT_EQ(rig.trace.ads().back(), "AdMob interstitial completed");
}

TEST_F(AdsManagerTest, TheMediationInterstitialShowsWhenReadyAndLoadsOtherwise) {
  AdsRig rig;
  rig.settle();
  rig.manager->ShowAppLovinInterstitial();
  EXPECT_EQ(rig.sim().count("AppLovin.showInterstitial"), 1);
  int loads = rig.sim().count("AppLovin.loadInterstitial");
  rig.manager->ShowAppLovinInterstitial();  // showing now: not ready, so a load
  EXPECT_EQ(rig.sim().count("AppLovin.showInterstitial"), 1);
  EXPECT_EQ(rig.sim().count("AppLovin.loadInterstitial"), loads + 1);
}

TEST_F(AdsManagerTest, AVideoOfTheVideoNetworkAnswersTheManagerNotTheCaller) {
  AdsRig rig;
  rig.settle();
  platform::SceneObject& panel = rig.world.createObject("TestPanel");
  // A second manager on the caller's object, with its own operation, would catch an answer sent
  // back to the sender. The sender is recorded in callSender, yet the manager that was asked runs
  // its own operation.
  AdsManager& other = panel.addComponent<AdsManager>();
  int callerRuns = 0, managerRuns = 0;
  other.onVideoSuccessEvent = counting(callerRuns);
  rig.manager->onVideoSuccessEvent = counting(managerRuns);
  rig.manager->ShowVideoNetAd(panel.ref(), true);
  EXPECT_EQ(rig.manager->callSender.get(), &panel);
  rig.frames(4);
  EXPECT_EQ(managerRuns, 1);
  EXPECT_EQ(callerRuns, 0);
  EXPECT_TRUE(rig.manager->IsVideoNetAdAvailabe());  // reloaded after the view
}

TEST_F(AdsManagerTest, TheBannerShowsAgainAfterEverySceneLoad) {
  AdsRig rig;
  testing_support::FixtureScenes scenes;
  scenes.add("A", [](platform::World& w) { w.createObject("A"); }).add("B", [](platform::World& w) {
    w.createObject("B");
  });
  rig.world.setSceneLoader(&scenes);
  rig.settle();
  ASSERT_EQ(rig.trace.ads().back(), "AdMob banner shown");
  // Hidden first, so that the "shown" entry after the load has to be a new one. AdsRig marks the
  // object to survive loads, which keeps the manager there to show it.
  rig.manager->HideBanner();
  EXPECT_EQ(rig.trace.ads().back(), "AdMob banner hidden");
  rig.world.loadScene("B");
  rig.frames(1);
  EXPECT_EQ(rig.trace.ads().back(), "AdMob banner shown");
  EXPECT_NE(rig.world.find("AdsManager"), nullptr);
}

TEST_F(AdsManagerTest, WithoutABannerViewShowAndHideDoNothing) {
  AdsRig rig;
  // No frame has run, so the network has not started and there is no banner view yet.
  rig.manager->ShowBanner();
  rig.manager->HideBanner();
  EXPECT_EQ(rig.sim().count("AdMob.banner.show") + rig.sim().count("AdMob.banner.hide"), 0);
}

TEST_F(AdsManagerTest, LogEventOnlyTracesItsText) {
  AdsRig rig;
  size_t before = rig.trace.events.size();
  rig.manager->LogEvent("Level 3 Clicked");
  ASSERT_EQ(rig.trace.events.size(), before + 1);
  EXPECT_EQ(rig.trace.events.back().type, "usage");
  EXPECT_EQ(rig.trace.events.back().get("text"), "Level 3 Clicked");
}

TEST_F(AdsManagerTest, TheTemplateCarriesTheManagerTheWrappersTheLoaderAndAToast) {
  platform::World world;
  // Builds the object from the asset files instead of AdsRig, so a component or id dropped from
  // the template is noticed here.
  platform::scene::SceneFiles files(LIMO_ASSET_DIR);
  world.setSceneLoader(&files);
  platform::SceneObject* o = world.instantiate("Prefabs/AdsManager");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "AdsManager");
  EXPECT_TRUE(o->survivesLoads());
  auto* m = o->getComponent<AdsManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->admob && m->appLovin && m->videoNetAd);
  EXPECT_NE(o->getComponent<game::ads::NativeAdScript>(), nullptr);
  EXPECT_NE(o->getComponent<game::device::ShowToast>(), nullptr);
  EXPECT_EQ(m->admob->testDeviceIds.size(), 2u);
  // Its ids are set: the networks start and fill without an error.
  platform::LogCapture log;
  // 90 frames of 1/60 s make 1.5 s. The zero times of AdsRig are not set here, so starts and loads
  // are given simulated time to end.
  for (int i = 0; i < 90; ++i) world.frame(1.0f / 60);
  EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
  EXPECT_FALSE(log.contains(platform::LogLevel::Warning, "(simulated)"));
  EXPECT_TRUE(m->isBannerLoaded);
  EXPECT_TRUE(m->appLovin->IsVideoAdLoaded());
  EXPECT_TRUE(m->IsVideoNetAdAvailabe());
  EXPECT_TRUE(m->admob->nativeAd && m->admob->nativeAd->isAdLoaded);
}
