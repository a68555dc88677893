#pragma once
// The one door to advertising: a component on the process-wide object "AdsManager", next to
// the three network wrappers it drives. It picks the network of a rewarded video by the parity
// of Constansts::adCount, keeps the banner flags, forwards interstitial and native-ad calls,
// relays a rewarded view's answer ("CallBackMethod") to the operation the caller stored, and
// shows the banner again after every scene load. LogEvent is the hook of usage events.

#include <string>

#include "game/ads/StoredOperation.h"
#include "platform/core/Component.h"

namespace game::ads {

class AdMobScript;
class AppLovinScript;
class VideoAdsScript;

class AdsManager : public platform::Component {
 public:
  /// The wrappers on the same object, looked up at creation.
  platform::Ref<AdMobScript> admob;
  platform::Ref<VideoAdsScript> videoNetAd;
  platform::Ref<AppLovinScript> appLovin;
  /// Cleared by ShowVideoAd; read by nobody.
  bool isRequestedRewardedVideo = false;
  /// A banner failure was reported and no banner has loaded since.
  bool isBannerFailed = false;
  /// A banner is known to be loaded.
  bool isBannerLoaded = false;
  /// Set to 2 by ShowVideoAd; read by nobody.
  int videoAdCount = 0;
  /// The caller handed to ShowVideoNetAd(caller, ...); read by nobody.
  platform::ObjectRef callSender;
  /// Run when a rewarded view is answered with success / with failure.
  StoredOperation onVideoSuccessEvent;
  StoredOperation onVideoCancelEvent;

  /// Looks up the wrappers and listens for scene loads.
  void awake() override;

  // Banner.
  /// Has the wrapper request the top banner.
  void RequestBanner();
  /// Shows / hides the wrapper's banner view if there is one.
  void ShowBanner();
  void HideBanner();
  /// Clears isBannerLoaded, then has the wrapper destroy its banner.
  void DestroyBanner();
  /// Banner flags: loaded; failed (ignored while already failed).
  void BannerLoaded();
  void OnAdMobBannerFailed();
  /// Does nothing.
  void LoadFBBanner() {}
  /// Clears isBannerLoaded.
  void DestroyFBBanner() { isBannerLoaded = false; }
  /// Failed as OnAdMobBannerFailed, then asks the wrapper for a new banner.
  void OnFBBannerFailed();

  // Interstitials.
  /// Has the wrapper load a new interstitial.
  void RequestAdmobInterstitial();
  /// Shows the wrapper's interstitial if it has loaded one; otherwise nothing (no request).
  void ShowAdmobInterstitial();
  /// Does nothing.
  void RequestFBInterstitial() {}
  /// As ShowAdmobInterstitial.
  void ShowFBInterstitial() { ShowAdmobInterstitial(); }
  /// The mediation wrapper's interstitial (it loads one when none is ready).
  void ShowAppLovinInterstitial();
  /// Does nothing.
  void ShowHZInterstitial() {}
  /// Does nothing.
  void RequestChartboost() {}
  /// As ShowAdmobInterstitial.
  void ShowChartboost() { ShowAdmobInterstitial(); }
  /// As ShowAdmobInterstitial; the flag is ignored.
  void ShowChartboost(bool /*showAlternateOnFail*/) { ShowAdmobInterstitial(); }
  /// Alternates on the stored "Ad Count": 1 shows and stores 2, 2 shows and stores 1,
  /// below 1 stores the value + 1, above 2 stores 1.
  void ShowInterstitialAd();
  /// ShowInterstitialAd if the internet can be reached.
  void OnInterstitialFailed();

  // Native ads, through the first network's native-ad loader.
  /// Loads a native ad.
  void RequestNativeAd();
  /// Hands the loaded native ad to the scene's panel (or hides the panel and loads one).
  void ShowNativeAd();
  /// Drops the native ad, hides the panel and loads another.
  void DismissNativeAd();

  // Videos.
  /// A rewarded view of the first network, answered to this manager.
  void ShowVideoAd();
  /// Stores the success operation (the cancel one stays), shows a rewarded view in the order
  /// the parity of adCount picks, then adds 1 to adCount whatever happened.
  void ShowRewardedVideoAd(StoredOperation onSuccessEvent);
  /// The same, storing both operations.
  void ShowRewardedVideoAd(StoredOperation onSuccessEvent, StoredOperation onCancelEvent);
  /// Stores the success operation; always the first network's order; adCount unchanged.
  void ShowAppLovinVideoAd(StoredOperation onSuccessEvent);
  /// A video of the rewarded-video network, answered to this manager (not to `caller`).
  void ShowVideoNetAd(platform::ObjectRef caller, bool isRewarded);
  void ShowVideoNetAd(StoredOperation onSuccessEvent, bool isRewarded);
  /// The rewarded-video network has a video ready (the others are not asked).
  bool IsVideoNetAdAvailabe();
  /// A rewarded view's answer: runs the stored success or cancel operation (both stay stored).
  void CallBackMethod(bool isSuccess);

  /// A usage event: traced with its text, nothing else.
  void LogEvent(const std::string& eventName);

 private:
  void showRewardedInOrder(bool mediationFirst);
  void showAfterSceneLoad();
  AdMobScript* admobOrWarn(const char* op);
};

}  // namespace game::ads
