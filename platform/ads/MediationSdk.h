#pragma once
// The mediation ad network, keyed by an SDK key, serving interstitials and rewarded videos by
// ad unit id. Its notifications are network-wide (each carries the ad unit id) and arrive on
// the frame loop. A unit is "ready" while a loaded ad waits to be shown.

#include <string>

#include "platform/ads/AdReward.h"
#include "platform/ui/ListenerList.h"

namespace platform::ads {

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;
  /// The key of this app at the network.
  virtual void setSdkKey(const std::string& key) = 0;
  /// Starts the network; onSdkInitialized follows once.
  virtual void initializeSdk() = 0;

  /// Loads, asks about and shows the ad of an interstitial or rewarded unit.
  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady(const std::string& unitId) const = 0;
  virtual void showInterstitial(const std::string& unitId) = 0;
  virtual void loadRewarded(const std::string& unitId) = 0;
  virtual bool isRewardedReady(const std::string& unitId) const = 0;
  virtual void showRewarded(const std::string& unitId) = 0;

  /// Initialisation has finished.
  ui::ListenerList<> onSdkInitialized;

  /// Interstitial: loaded (unit); load failed and display failed (unit, error code); hidden.
  ui::ListenerList<const std::string&> onInterstitialLoaded;
  ui::ListenerList<const std::string&, int> onInterstitialLoadFailed;
  ui::ListenerList<const std::string&, int> onInterstitialDisplayFailed;
  ui::ListenerList<const std::string&> onInterstitialHidden;

  /// Rewarded: as the interstitial, plus displayed, clicked and the reward of a completed view
  /// (which comes once per completed view, before hidden).
  ui::ListenerList<const std::string&> onRewardedLoaded;
  ui::ListenerList<const std::string&, int> onRewardedLoadFailed;
  ui::ListenerList<const std::string&, int> onRewardedDisplayFailed;
  ui::ListenerList<const std::string&> onRewardedDisplayed;
  ui::ListenerList<const std::string&> onRewardedClicked;
  ui::ListenerList<const std::string&> onRewardedHidden;
  ui::ListenerList<const std::string&, const AdReward&> onRewardedReceivedReward;
};

}  // namespace platform::ads
