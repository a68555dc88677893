#pragma once
// The wrapper of the mediation ad network, on the "AdsManager" object: starts the network,
// keeps one interstitial and one rewarded ad loading, retries a failed load after 2, 4, 8,
// 16, 32, then 64 s of real time (so a paused game does not stop ads from loading), and
// answers each rewarded view once with "CallBackMethod": true for a reward, false for a view
// that was left early, could not be shown, or had nothing to show.

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace platform::ads {
class MediationSdk;
struct AdReward;
}  // namespace platform::ads

namespace game::ads {

class AppLovinScript : public platform::Component {
 public:
  /// The SDK key and the two ad unit ids (template; the placeholders say what to enter).
  std::string SdkKey = "ENTER_SDK_KEY_HERE";
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  /// Consecutive load failures of each kind (never capped; only the delay is).
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  /// Not used.
  int rewardedInterstitialRetryAttempt = 0;
  /// Sender of the last rewarded view; receives "CallBackMethod".
  platform::ObjectRef callSender;

  /// Starts the network with SdkKey.
  void start() override;
  /// Leaves no listener on the network, which outlives this component.
  void onDestroy() override;

  /// Shows the interstitial if ready; otherwise loads one.
  void ShowInterstitial();
  /// The network has a rewarded ad ready.
  bool IsVideoAdLoaded();
  /// Shows the rewarded ad for `sender` if ready; otherwise loads one and answers false.
  void ShowRewardedAd(platform::ObjectRef sender);
  /// Asks the network to load the interstitial / rewarded unit.
  void LoadInterstitial();
  void LoadRewardedAd();
  /// Subscribe to the network's notifications of each kind and make the first load.
  void InitializeInterstitialAds();
  void InitializeRewardedAds();

  /// Seconds before the retry after `attempt` (>= 1) consecutive failures: 2^min(6, attempt).
  static float retryDelaySeconds(int attempt);

  // Notification handlers: they log (texts as the game writes them), count failures, retry
  // or reload, and answer rewarded views.
  void OnSdkInitialized();
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::ads::AdReward& reward);

 private:
  platform::ads::MediationSdk& sdk();
  platform::Sequence retryLater(float seconds, void (AppLovinScript::*load)());
  void answer(bool success);
  void unsubscribe(bool interstitial, bool rewarded);

  bool awaitingAnswer_ = false;
  // Listener ids on the network-wide notifications, so they can be removed.
  int initListener_ = 0;
  std::array<int, 4> interstitialListeners_{};
  std::array<int, 7> rewardedListeners_{};
};

}  // namespace game::ads
