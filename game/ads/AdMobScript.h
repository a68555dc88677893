#pragma once
// The wrapper of the banner, interstitial, rewarded and native ad network, on the
// "AdsManager" object. It starts the network, loads the top banner (one fallback request for
// its first "No fill"), the interstitial and the rewarded ad, reports banner state to the
// manager ("BannerLoaded", "OnAdMobBannerFailed") and answers each rewarded view requested
// through ShowVideoAd once with "CallBackMethod": true when it earned its reward, false
// when it was left early or could not be shown.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerSize.h"
#include "platform/core/Component.h"

namespace platform::ads {
class BannerView;
class InterstitialAd;
class MobileAdsSdk;
class RewardedAd;
}  // namespace platform::ads

namespace game::ads {

class NativeAdScript;

class AdMobScript : public platform::Component {
 public:
  /// Ids of the app and of its banner, interstitial, native and rewarded units (template).
  std::string appID;
  std::string bannerID;
  std::string interID;
  std::string nativeAdID;
  std::string videoID;
  /// The two devices that get test ads (32 upper-case hexadecimal digits each; template).
  std::vector<std::string> testDeviceIds;
  /// The current banner, interstitial and rewarded ad; empty until requested.
  std::shared_ptr<platform::ads::BannerView> bannerView;
  std::shared_ptr<platform::ads::InterstitialAd> interstitial;
  std::shared_ptr<platform::ads::RewardedAd> rewardBasedVideo;
  /// The native-ad loader on the same object, found before the first frame.
  platform::Ref<NativeAdScript> nativeAd;
  /// The single "No fill" fallback has been used.
  bool bannerFailedAtFirst = false;
  /// Between a banner load and the next banner failure or destroy.
  bool isBannerLoaded = false;
  /// Guard of the reward notification.
  bool isRewarded = false;
  /// Sender of the last ShowVideoAd; receives "CallBackMethod".
  platform::ObjectRef callSender;

  /// Configures the test devices, finds the native-ad loader and starts the network.
  void start() override;

  /// Requests the adaptive top banner, unless one is loaded.
  void RequestBanner();
  /// Requests the fallback banner (CalculateBannerSize).
  void RequestSimpleBanner();
  /// Full width by 50 dp in portrait above 400 dpi; else the smart banner size.
  platform::ads::BannerSize CalculateBannerSize();
  /// 32 at up to 400 dpi, else 50.
  int CalculateBannerHeight();
  /// Shows / hides the banner view if there is one.
  void ShowBanner();
  void HideBanner();
  /// Clears isBannerLoaded and destroys the banner view.
  void DestroyBanner();
  /// isBannerLoaded.
  bool IsBannerLoaded() { return isBannerLoaded; }

  /// Drops any interstitial and loads a new one.
  void RequestInterstitial();
  /// Shows the loaded interstitial, or requests a new one.
  void ShowInterstitial();
  /// An interstitial has loaded and waits to be shown.
  bool IsInterLoaded();

  /// Forward to the native-ad loader's LoadAd, ShowAd and DismissAd.
  void RequestNativeAd();
  void ShowNativeAd();
  void DismissNativeAd();

  /// Loads a new rewarded ad (the earlier one is dropped).
  void RequestRewardBasedVideo();
  /// Shows the loaded rewarded ad (answers go to the last sender).
  void ShowRewardBasedVideo();
  /// Stores `sender` and shows the loaded rewarded ad; with none loaded, answers false.
  void ShowVideoAd(platform::ObjectRef sender);
  /// A rewarded ad has loaded and waits to be shown.
  bool IsVideoAdLoaded();

  // Notification handlers: they log (texts as the game writes them); the banner ones report
  // to the manager, the rewarded ones answer the sender. The two Closing ones are subscribed
  // to nothing.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdClosing();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialClosing();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();

 private:
  platform::ads::MobileAdsSdk& sdk();
  void createBanner(platform::ads::BannerSize size);
  void afterInitialise();
  void answer(bool success);
  static platform::ads::AdRequest request();

  // A rewarded view was started and has not been answered yet.
  bool awaitingAnswer_ = false;
  // The reward listener of the current rewarded ad, removed when the ad is replaced.
  int rewardListener_ = 0;
};

}  // namespace game::ads
