/*
 * Gives the rest of the game one place to ask for ads and passes each request to the network
 * wrappers on the same object. The wrappers are looked up once in awake and tested again at each
 * use, since each of them may be absent. Banner results come back as messages that set the two
 * banner flags. Rewarded videos hand this object to a wrapper as the sender, so the outcome
 * returns to CallBackMethod, which runs the stored success or cancel operation.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/AdMobScript.h"
#include "game/ads/AppLovinScript.h"
#include "game/ads/NativeAdScript.h"
#include "game/ads/VideoAdsScript.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/ads/BannerView.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"

namespace game::ads {

using state::Constansts;

void AdsManager::awake() {
  admob = getComponent<AdMobScript>();
  videoNetAd = getComponent<VideoAdsScript>();
  appLovin = getComponent<AppLovinScript>();
  world().onSceneLoaded(platform::Ref<platform::Component>(this), [this] { showAfterSceneLoad(); });
}

// The caller passes its own name for the warning and must still test the result, which is null
// when the wrapper is absent.
AdMobScript* AdsManager::admobOrWarn(const char* op) {
  AdMobScript* a = admob.get();
  if (!a) platform::logWarning("AdsManager.{}: no AdMobScript on \"{}\"", op, object().name());
  return a;
}

// Runs after each scene load and needs no more than an existing view; isBannerLoaded is not
// consulted.
void AdsManager::showAfterSceneLoad() {
  if (AdMobScript* a = admob.get(); a && a->bannerView) a->bannerView->show();
}

// ---------------------------------------------------------------- banner

void AdsManager::RequestBanner() {
  if (AdMobScript* a = admobOrWarn("RequestBanner")) a->RequestBanner();
}

void AdsManager::ShowBanner() {
  if (AdMobScript* a = admob.get(); a && a->bannerView) a->bannerView->show();
}

void AdsManager::HideBanner() {
  if (AdMobScript* a = admob.get(); a && a->bannerView) a->bannerView->hide();
}

void AdsManager::DestroyBanner() {
  // This flag is the manager's own, separate from the wrapper's flag of the same name, so both
  // have to be cleared.
  isBannerLoaded = false;
  if (AdMobScript* a = admobOrWarn("DestroyBanner")) a->DestroyBanner();
}

// Clearing isBannerFailed here re-arms the two failure handlers below, which ignore further
// failures while it is set.
void AdsManager::BannerLoaded() {
  isBannerFailed = false;
  isBannerLoaded = true;
}

void AdsManager::OnAdMobBannerFailed() {
  if (isBannerFailed) return;
  isBannerFailed = true;
  isBannerLoaded = false;
}

// Passes the banner on to the AdMob wrapper once. Because isBannerFailed is shared with
// OnAdMobBannerFailed, a failure of that second banner finds it already set and changes nothing.
void AdsManager::OnFBBannerFailed() {
  if (isBannerFailed) return;
  isBannerFailed = true;
  isBannerLoaded = false;
  if (AdMobScript* a = admobOrWarn("OnFBBannerFailed")) a->RequestBanner();
}

// ---------------------------------------------------------------- interstitials

void AdsManager::RequestAdmobInterstitial() {
  if (AdMobScript* a = admobOrWarn("RequestAdmobInterstitial")) a->RequestInterstitial();
}

void AdsManager::ShowAdmobInterstitial() {
  // Shows only an ad that has loaded, so the wrapper's own branch for an ad that is not ready,
  // which requests a new one, is not entered from here.
  if (AdMobScript* a = admobOrWarn("ShowAdmobInterstitial"); a && a->IsInterLoaded()) a->ShowInterstitial();
}

void AdsManager::ShowAppLovinInterstitial() {
  if (AppLovinScript* a = appLovin.get()) {
    a->ShowInterstitial();
  } else {
    platform::logWarning("AdsManager.ShowAppLovinInterstitial: no AppLovinScript on \"{}\"", object().name());
  }
}

// Alternates between two networks through a stored count. A missing count reads as 1: AdMob is
// asked and 2 is stored; the next call asks the other network and stores 1. Values out of range
// show nothing and work their way back: 5 becomes 1 at once, while -1 becomes 0 and then 1. The
// count moves on whether or not an ad appeared.
void AdsManager::ShowInterstitialAd() {
  platform::settings::Settings& s = world().settings();
  int count = state::Prefs::get(s, state::Keys::AdCount, 1);
  int next = 1;
  if (count == 2) {
    ShowFBInterstitial();
    next = 1;
  } else if (count == 1) {
    ShowAdmobInterstitial();
    next = 2;
  } else if (count < 1) {
    next = count + 1;
  } else {
    next = 1;
  }
  state::Prefs::set(s, state::Keys::AdCount, next);
}

void AdsManager::OnInterstitialFailed() {
  // Tries again only with a network connection; otherwise the failure would just repeat. The retry
  // follows the stored count, so it need not ask the same network.
  if (platform::device::Services::of(world()).reachability() != platform::device::Reachability::NotReachable)
    ShowInterstitialAd();
}

// ---------------------------------------------------------------- native ads

namespace {
// The native-ad loader of the first network's wrapper (or, before the wrapper has started,
// the one beside it).
NativeAdScript* nativeLoader(AdMobScript* a) {
  if (!a) return nullptr;
  // The wrapper's field is filled in its start, so a call made earlier falls through to the direct
  // component lookup.
  if (NativeAdScript* n = a->nativeAd.get()) return n;
  return a->getComponent<NativeAdScript>();
}
}  // namespace

void AdsManager::RequestNativeAd() {
  if (NativeAdScript* n = nativeLoader(admobOrWarn("RequestNativeAd"))) n->LoadAd();
}

void AdsManager::ShowNativeAd() {
  if (NativeAdScript* n = nativeLoader(admobOrWarn("ShowNativeAd"))) n->ShowAd();
}

void AdsManager::DismissNativeAd() {
  if (NativeAdScript* n = nativeLoader(admobOrWarn("DismissNativeAd"))) n->DismissAd();
}

// ---------------------------------------------------------------- videos

void AdsManager::ShowVideoAd() {
  videoAdCount = 2;
  isRequestedRewardedVideo = false;
  // Passes this object as the sender, so the answer arrives in CallBackMethod and runs the
  // operation stored last.
  if (AdMobScript* a = admobOrWarn("ShowVideoAd")) a->ShowVideoAd(object().ref());
}

// Offers the video to the two wrappers in the given order and then to the video network. For
// example, with mediationFirst true and no mediation ad loaded, the AdMob wrapper is asked next,
// and VideoAdsScript only if that has none either.
void AdsManager::showRewardedInOrder(bool mediationFirst) {
  platform::ObjectRef self = object().ref();
  AdMobScript* first = admob.get();
  AppLovinScript* mediation = appLovin.get();
  // Returns false before touching anything when no ad is ready, which lets the || chain below move
  // on to the next wrapper.
  auto tryMediation = [&] {
    if (!mediation || !mediation->IsVideoAdLoaded()) return false;
    mediation->ShowRewardedAd(self);
    return true;
  };
  auto tryFirst = [&] {
    if (!first || !first->IsVideoAdLoaded()) return false;
    first->ShowVideoAd(self);
    return true;
  };
  // Short-circuit evaluation is what limits this to one ad: once a wrapper has taken the request,
  // the other lambda is not called.
  bool shown = mediationFirst ? (tryMediation() || tryFirst()) : (tryFirst() || tryMediation());
  if (shown) return;
  // The last resort is asked without checking IsAdAvailable first.
  if (VideoAdsScript* v = videoNetAd.get()) {
    v->ShowAd(self, true);
    return;
  }
  // No wrapper left to ask: answer here, so that the caller's cancel operation still runs.
  platform::logWarning("AdsManager: no VideoAdsScript on \"{}\": no rewarded video", object().name());
  CallBackMethod(false);
}

void AdsManager::ShowRewardedVideoAd(StoredOperation onSuccessEvent) {
  // The operation must be stored before the show, because CallBackMethod can run inside that call
  // when no wrapper is left.
  onVideoSuccessEvent = std::move(onSuccessEvent);
  // Odd counts ask the mediation first, even ones AdMob: 0 gives AdMob, 1 the mediation, 2 AdMob
  // again. The count goes up after each request, even if no video could be shown.
  showRewardedInOrder((Constansts::adCount & 1) != 0);
  ++Constansts::adCount;
}

void AdsManager::ShowRewardedVideoAd(StoredOperation onSuccessEvent, StoredOperation onCancelEvent) {
  onVideoSuccessEvent = std::move(onSuccessEvent);
  onVideoCancelEvent = std::move(onCancelEvent);
  showRewardedInOrder((Constansts::adCount & 1) != 0);
  ++Constansts::adCount;
}

// Asks AdMob first and the mediation second whatever adCount holds, and leaves that counter
// unchanged.
void AdsManager::ShowAppLovinVideoAd(StoredOperation onSuccessEvent) {
  onVideoSuccessEvent = std::move(onSuccessEvent);
  showRewardedInOrder(false);
}

void AdsManager::ShowVideoNetAd(platform::ObjectRef caller, bool isRewarded) {
  callSender = caller;
  if (VideoAdsScript* v = videoNetAd.get()) {
    v->ShowAd(object().ref(), isRewarded);
  } else {
    platform::logWarning("AdsManager.ShowVideoNetAd: no VideoAdsScript on \"{}\"", object().name());
  }
}

void AdsManager::ShowVideoNetAd(StoredOperation onSuccessEvent, bool isRewarded) {
  // Stored first for the same reason as in ShowRewardedVideoAd: the outcome may come back during
  // ShowAd.
  onVideoSuccessEvent = std::move(onSuccessEvent);
  if (VideoAdsScript* v = videoNetAd.get()) {
    v->ShowAd(object().ref(), isRewarded);
  } else {
    platform::logWarning("AdsManager.ShowVideoNetAd: no VideoAdsScript on \"{}\"", object().name());
  }
}

bool AdsManager::IsVideoNetAdAvailabe() {
  VideoAdsScript* v = videoNetAd.get();
  // An absent wrapper counts as no ad available.
  return v && v->IsAdAvailable();
}

// Called by name from the wrappers and directly by showRewardedInOrder. The operations are kept
// after they run, so a second message for the same view would run one again; the sender has to
// answer just once, as AdMobScript::answer does.
void AdsManager::CallBackMethod(bool isSuccess) {
  if (isSuccess) {
    onVideoSuccessEvent.invoke();
  } else {
    onVideoCancelEvent.invoke();
  }
}

void AdsManager::LogEvent(const std::string& eventName) {
  // The tracing test comes first so that the argument list is not built when nobody records it.
  if (world().tracing()) world().trace("usage", {{"text", eventName}});
}

LIMO_COMPONENT(AdsManager) {
  // BannerLoaded, OnAdMobBannerFailed and CallBackMethod are sent by AdMobScript as plain strings,
  // so renaming one here without changing the sender breaks the report without a compile error.
  // The cast on ShowChartboost picks the overload without arguments, since the bare name would be
  // ambiguous.
  type.field("admob", &AdsManager::admob)
      .field("videoNetAd", &AdsManager::videoNetAd)
      .field("appLovin", &AdsManager::appLovin)
      .field("isRequestedRewardedVideo", &AdsManager::isRequestedRewardedVideo)
      .field("isBannerFailed", &AdsManager::isBannerFailed)
      .field("isBannerLoaded", &AdsManager::isBannerLoaded)
      .field("videoAdCount", &AdsManager::videoAdCount)
      .field("callSender", &AdsManager::callSender)
      .op("RequestBanner", &AdsManager::RequestBanner)
      .op("ShowBanner", &AdsManager::ShowBanner)
      .op("HideBanner", &AdsManager::HideBanner)
      .op("DestroyBanner", &AdsManager::DestroyBanner)
      .op("BannerLoaded", &AdsManager::BannerLoaded)
      .op("OnAdMobBannerFailed", &AdsManager::OnAdMobBannerFailed)
      .op("LoadFBBanner", &AdsManager::LoadFBBanner)
      .op("DestroyFBBanner", &AdsManager::DestroyFBBanner)
      .op("OnFBBannerFailed", &AdsManager::OnFBBannerFailed)
      .op("RequestAdmobInterstitial", &AdsManager::RequestAdmobInterstitial)
      .op("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial)
      .op("RequestFBInterstitial", &AdsManager::RequestFBInterstitial)
      .op("ShowFBInterstitial", &AdsManager::ShowFBInterstitial)
      .op("ShowAppLovinInterstitial", &AdsManager::ShowAppLovinInterstitial)
      .op("ShowHZInterstitial", &AdsManager::ShowHZInterstitial)
      .op("RequestChartboost", &AdsManager::RequestChartboost)
      .op("ShowChartboost", static_cast<void (AdsManager::*)()>(&AdsManager::ShowChartboost))
      .op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
      .op("OnInterstitialFailed", &AdsManager::OnInterstitialFailed)
      .op("RequestNativeAd", &AdsManager::RequestNativeAd)
      .op("ShowNativeAd", &AdsManager::ShowNativeAd)
      .op("DismissNativeAd", &AdsManager::DismissNativeAd)
      .op("ShowVideoAd", &AdsManager::ShowVideoAd)
      .op("IsVideoNetAdAvailabe", &AdsManager::IsVideoNetAdAvailabe)
      .op("CallBackMethod", &AdsManager::CallBackMethod)
      .op("LogEvent", &AdsManager::LogEvent);
}

}  // namespace game::ads
