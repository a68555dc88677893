/*
 * Runs the ad network from start-up to shutdown of each ad: start configures the SDK, and once
 * initialisation is through, afterInitialise requests the banner, interstitial, rewarded and
 * native ads. The create and request methods subscribe their listeners first and call load last;
 * results come back through the Handle methods, which log, keep the state flags and send messages
 * by name to scene objects. Callbacks hold a Ref to the component instead of a bare pointer,
 * because they can arrive after it has gone. A rewarded view is bracketed by awaitingAnswer_, set
 * before the show and cleared by its one answer.
 */
#include "game/ads/AdMobScript.h"

#include "game/ads/NativeAdScript.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/device/Services.h"

namespace game::ads {

using platform::logInfo;
using platform::ads::BannerSize;

namespace {
// A listener that does nothing once the wrapper has gone.
template <typename... Args>
auto bound(AdMobScript* self, void (AdMobScript::*fn)(Args...)) {
  // The argument types are deduced from the member pointer, so handlers without arguments and
  // those that take a failure message share this helper. The Ref is tested at each call, not when
  // the listener is added.
  platform::Ref<AdMobScript> ref(self);
  return [ref, fn](Args... args) {
    if (AdMobScript* s = ref.get()) (s->*fn)(args...);
  };
}
}  // namespace

platform::ads::MobileAdsSdk& AdMobScript::sdk() { return platform::ads::AdNetworks::of(world()).mobileAds(); }

// Banner, interstitial and rewarded loads take their request from here, so an extra added here
// reaches all three. The npa extra set to 1 asks the network for non-personalised ads.
platform::ads::AdRequest AdMobScript::request() {
  platform::ads::AdRequest r;
  r.addExtra("npa", "1");
  return r;
}

void AdMobScript::start() {
  sdk().setRequestConfiguration(testDeviceIds);
  nativeAd = getComponent<NativeAdScript>();
  if (NativeAdScript* n = nativeAd.get()) {
    // The id is handed over before initialize is called, so that it is in place when
    // afterInitialise calls LoadAd on this loader.
    n->idNative = nativeAdID;
  } else {
    platform::logWarning("AdMobScript: no NativeAdScript on \"{}\"", object().name());
  }
  platform::Ref<AdMobScript> self(this);
  sdk().initialize([self] {
    // Nothing is requested before the completion has been moved onto the frame loop.
    if (AdMobScript* s = self.get())
      s->sdk().runOnFrameLoop([self] {
        // The component is looked up a second time because it may have been destroyed between the
        // completion and the frame that runs this.
        if (AdMobScript* s = self.get()) s->afterInitialise();
      });
  });
}

void AdMobScript::afterInitialise() {
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
  if (NativeAdScript* n = nativeAd.get()) n->LoadAd();
}

// ---------------------------------------------------------------- banner

void AdMobScript::RequestBanner() {
  // The flag turns true in HandleAdLoaded and false again on a failure or in DestroyBanner, so a
  // banner that has loaded is kept until one of those happens.
  if (isBannerLoaded) return;
  createBanner(sdk().adaptiveBannerSize(BannerSize::kFullWidth));
}

void AdMobScript::RequestSimpleBanner() { createBanner(CalculateBannerSize()); }

// Shared by the adaptive request and the fallback, which differ in nothing but the size they pass.
// The view is placed at the top in both cases.
void AdMobScript::createBanner(BannerSize size) {
  bannerView = sdk().createBanner(bannerID, size, platform::ads::BannerPosition::Top);
  platform::Ref<platform::Component> owner(this);
  bannerView->onLoaded.add(bound(this, &AdMobScript::HandleAdLoaded), owner);
  bannerView->onFailedToLoad.add(bound(this, &AdMobScript::HandleAdFailedToLoad), owner);
  bannerView->onOpening.add(bound(this, &AdMobScript::HandleAdOpened), owner);
  bannerView->onClosed.add(bound(this, &AdMobScript::HandleAdClosed), owner);
  bannerView->onLeavingApplication.add(bound(this, &AdMobScript::HandleAdLeftApplication), owner);
  // Load comes after the subscriptions so that a result delivered early still finds its listeners.
  bannerView->load(request());
}

BannerSize AdMobScript::CalculateBannerSize() {
  platform::device::Orientation o = platform::device::orientation();
  bool portrait =
      o == platform::device::Orientation::Portrait || o == platform::device::Orientation::PortraitUpsideDown;
  // The limit is exclusive: a portrait screen of 420 dpi gets full width by 50, one of exactly 400
  // dpi gets the smart size, and so does landscape at whatever density.
  if (portrait && platform::device::Services::of(world()).display().dpi > 400)
    return sdk().customBannerSize(BannerSize::kFullWidth, 50);
  return sdk().smartBannerSize();
}

int AdMobScript::CalculateBannerHeight() {
  // Looks at the density alone, not at the orientation: 400 gives 32 and 401 gives 50.
  return platform::device::Services::of(world()).display().dpi <= 400 ? 32 : 50;
}

void AdMobScript::ShowBanner() {
  if (bannerView) bannerView->show();
}

void AdMobScript::HideBanner() {
  if (bannerView) bannerView->hide();
}

void AdMobScript::DestroyBanner() {
  // Cleared even when there is no view, so that the next RequestBanner gets past its guard.
  isBannerLoaded = false;
  if (bannerView) bannerView->destroy();
}

void AdMobScript::HandleAdLoaded() {
  // Reaches the manager on the same object by name. The flag below is set after the message, so a
  // receiver that asks IsBannerLoaded while handling it still gets the earlier value.
  platform::sendMessage(object(), "BannerLoaded");
  isBannerLoaded = true;
  logInfo("HandleAdLoaded event received.");
}

void AdMobScript::HandleAdFailedToLoad(const std::string& message) {
  // The text must match exactly. A first "No fill" leads to the fallback request and the manager
  // hears nothing; a second one, or a failure with another text, is reported to it. A different
  // failure does not use up the fallback, and no code here sets bannerFailedAtFirst back to false.
  if (message == "No fill" && !bannerFailedAtFirst) {
    RequestSimpleBanner();
    bannerFailedAtFirst = true;
  } else {
    platform::sendMessage(object(), "OnAdMobBannerFailed");
  }
  // Applies to both branches, so RequestBanner is open again after a failure.
  isBannerLoaded = false;
  logInfo("HandleFailedToReceiveAd event received with message: {}", message);
}

void AdMobScript::HandleAdOpened() { logInfo("HandleAdOpened event received"); }
void AdMobScript::HandleAdClosed() { logInfo("HandleAdClosed event received"); }
void AdMobScript::HandleAdClosing() { logInfo("HandleAdClosing event received"); }
void AdMobScript::HandleAdLeftApplication() { logInfo("HandleAdLeftApplication event received"); }

// ---------------------------------------------------------------- interstitial

void AdMobScript::RequestInterstitial() {
  // The earlier ad is destroyed explicitly before its pointer is dropped, since releasing our
  // share alone need not end it while someone else still holds one.
  if (interstitial) {
    interstitial->destroy();
    interstitial.reset();
  }
  interstitial = sdk().createInterstitial(interID);
  platform::Ref<platform::Component> owner(this);
  interstitial->onLoaded.add(bound(this, &AdMobScript::HandleInterstitialLoaded), owner);
  interstitial->onFailedToLoad.add(bound(this, &AdMobScript::HandleInterstitialFailedToLoad), owner);
  interstitial->onOpening.add(bound(this, &AdMobScript::HandleInterstitialOpened), owner);
  interstitial->onClosed.add(bound(this, &AdMobScript::HandleInterstitialClosed), owner);
  interstitial->onLeavingApplication.add(bound(this, &AdMobScript::HandleInterstitialLeftApplication), owner);
  interstitial->load(request());
}

// Does nothing before the first request. If the ad is not ready, it asks for a fresh one and shows
// nothing now; the caller has to call again later, because HandleInterstitialLoaded only logs.
void AdMobScript::ShowInterstitial() {
  if (!interstitial) return;
  if (interstitial->isLoaded()) {
    interstitial->show();
  } else {
    RequestInterstitial();
    logInfo("Interstitial is not ready yet.");
  }
}

bool AdMobScript::IsInterLoaded() { return interstitial && interstitial->isLoaded(); }

void AdMobScript::HandleInterstitialLoaded() { logInfo("HandleInterstitialLoaded event received."); }
void AdMobScript::HandleInterstitialFailedToLoad(const std::string& message) {
  logInfo("HandleInterstitialFailedToLoad event received with message: {}", message);
}
void AdMobScript::HandleInterstitialOpened() { logInfo("HandleInterstitialOpened event received"); }
void AdMobScript::HandleInterstitialClosed() { logInfo("HandleInterstitialClosed event received"); }
void AdMobScript::HandleInterstitialClosing() { logInfo("HandleInterstitialClosing event received"); }
void AdMobScript::HandleInterstitialLeftApplication() {
  logInfo("HandleInterstitialLeftApplication event received");
}

// ---------------------------------------------------------------- native ads

void AdMobScript::RequestNativeAd() {
  if (NativeAdScript* n = nativeAd.get()) n->LoadAd();
}
void AdMobScript::ShowNativeAd() {
  if (NativeAdScript* n = nativeAd.get()) n->ShowAd();
}
void AdMobScript::DismissNativeAd() {
  if (NativeAdScript* n = nativeAd.get()) n->DismissAd();
}

// ---------------------------------------------------------------- rewarded

void AdMobScript::RequestRewardBasedVideo() {
  // The replaced ad may still be on screen: its closing is still logged, but a repeated
  // reward notification of it must not answer a second time.
  if (rewardBasedVideo && rewardListener_) rewardBasedVideo->onUserEarnedReward.remove(rewardListener_);
  // Assigning releases our share of the earlier rewarded ad. Its other listeners stay subscribed,
  // which is why its closing can still be logged.
  rewardBasedVideo = sdk().createRewarded(videoID);
  platform::Ref<platform::Component> owner(this);
  rewardBasedVideo->onLoaded.add(bound(this, &AdMobScript::HandleRewardedAdLoaded), owner);
  rewardBasedVideo->onFailedToLoad.add(bound(this, &AdMobScript::HandleRewardedAdFailedToLoad), owner);
  rewardBasedVideo->onOpening.add(bound(this, &AdMobScript::HandleRewardedAdOpening), owner);
  rewardBasedVideo->onFailedToShow.add(bound(this, &AdMobScript::HandleRewardedAdFailedToShow), owner);
  platform::Ref<AdMobScript> self(this);
  // The id is kept so that the next request can take off this one listener. A lambda is used
  // instead of bound because the handler takes no argument while the event passes the reward.
  rewardListener_ = rewardBasedVideo->onUserEarnedReward.add(
      [self](const platform::ads::AdReward&) {
        if (AdMobScript* s = self.get()) s->HandleUserEarnedReward();
      },
      owner);
  rewardBasedVideo->onClosed.add(bound(this, &AdMobScript::HandleRewardedAdClosed), owner);
  rewardBasedVideo->load(request());
  isRewarded = false;
}

// Leaves callSender alone, so the answer goes to whoever called ShowVideoAd last, or to nobody if
// that object is gone or was never set.
void AdMobScript::ShowRewardBasedVideo() {
  if (!IsVideoAdLoaded()) {
    logInfo("Reward based video ad is not ready yet.");
    return;
  }
  isRewarded = false;
  awaitingAnswer_ = true;
  rewardBasedVideo->show();
}

void AdMobScript::ShowVideoAd(platform::ObjectRef sender) {
  // Stored before the check below, because the refusal is also sent to this sender.
  callSender = sender;
  if (!IsVideoAdLoaded()) {
    // Nothing to show: say so at once, so that the caller's cancel operation runs.
    awaitingAnswer_ = true;
    answer(false);
    return;
  }
  awaitingAnswer_ = true;
  rewardBasedVideo->show();
}

// Also the null guard for both show methods, which use rewardBasedVideo without a test of their
// own once this has returned true.
bool AdMobScript::IsVideoAdLoaded() { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

// Lets one answer through per started view. For an ad that earned its reward, answer(true) clears
// the flag, and the answer(false) from the later close returns at the first line. The flag is
// cleared before the message goes out, so a receiver that starts another view from inside
// CallBackMethod does not have its new flag wiped.
void AdMobScript::answer(bool success) {
  if (!awaitingAnswer_) return;
  awaitingAnswer_ = false;
  if (platform::SceneObject* to = callSender.get()) platform::sendMessage(*to, "CallBackMethod", success);
}

// The replacement is requested before the answer, so a receiver that asks for another video at
// once already deals with the new ad. That request also sets isRewarded back to false; from then
// on the removed listener and awaitingAnswer_ are what prevent a second answer.
void AdMobScript::HandleUserEarnedReward() {
  if (isRewarded) return;
  isRewarded = true;
  RequestRewardBasedVideo();
  answer(true);
}

void AdMobScript::HandleRewardedAdLoaded() { logInfo("HandleRewardedAdLoaded event received"); }
void AdMobScript::HandleRewardedAdFailedToLoad(const std::string& message) {
  logInfo("HandleRewardedAdFailedToLoad event received with message: {}", message);
}
void AdMobScript::HandleRewardedAdOpening() { logInfo("HandleRewardedAdOpening event received"); }
void AdMobScript::HandleRewardedAdFailedToShow(const std::string& message) {
  logInfo("HandleRewardedAdFailedToShow event received with message: {}", message);
  // A view that could not be shown may never report a close, so the sender is answered here; if a
  // close does follow, answer ignores it.
  answer(false);
}
void AdMobScript::HandleRewardedAdClosed() {
  logInfo("HandleRewardedAdClosed event received");
  // Closed without its reward (a rewarded view has answered true before it closes).
  answer(false);
}

// Operations the manager on the same object also has (RequestBanner, ShowBanner, HideBanner,
// DestroyBanner, the native-ad ones, ShowVideoAd) and those the mediation wrapper has too
// (ShowInterstitial, IsVideoAdLoaded) are not registered: a message by name reaches every
// component of the object, and it must reach the manager alone, which forwards it.
LIMO_COMPONENT(AdMobScript) {
  // The ad pointers, awaitingAnswer_ and rewardListener_ have no entry: they are run-time state
  // that the methods above keep in step with each other.
  type.field("appID", &AdMobScript::appID)
      .field("bannerID", &AdMobScript::bannerID)
      .field("interID", &AdMobScript::interID)
      .field("nativeAdID", &AdMobScript::nativeAdID)
      .field("videoID", &AdMobScript::videoID)
      .field("testDeviceIds", &AdMobScript::testDeviceIds)
      .field("nativeAd", &AdMobScript::nativeAd)
      .field("bannerFailedAtFirst", &AdMobScript::bannerFailedAtFirst)
      .field("isBannerLoaded", &AdMobScript::isBannerLoaded)
      .field("isRewarded", &AdMobScript::isRewarded)
      .field("callSender", &AdMobScript::callSender)
      .op("RequestSimpleBanner", &AdMobScript::RequestSimpleBanner)
      .op("CalculateBannerSize", &AdMobScript::CalculateBannerSize)
      .op("CalculateBannerHeight", &AdMobScript::CalculateBannerHeight)
      .op("IsBannerLoaded", &AdMobScript::IsBannerLoaded)
      .op("RequestInterstitial", &AdMobScript::RequestInterstitial)
      .op("IsInterLoaded", &AdMobScript::IsInterLoaded)
      .op("RequestRewardBasedVideo", &AdMobScript::RequestRewardBasedVideo)
      .op("ShowRewardBasedVideo", &AdMobScript::ShowRewardBasedVideo);
}

}  // namespace game::ads
