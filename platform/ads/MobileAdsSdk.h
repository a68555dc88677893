#pragma once
// The banner, interstitial, rewarded and native ad network, as far as the game uses it.
// Initialisation completes asynchronously; its completion, and every notification of the ads
// made here, arrives on the frame loop. runOnFrameLoop defers work to a later frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/BannerSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/NativeAdLoader.h"
#include "platform/ads/RewardedAd.h"

namespace platform::ads {

class MobileAdsSdk {
 public:
  virtual ~MobileAdsSdk() = default;
  /// Applies to every later request: the devices that get test ads (32 upper-case hex digits each).
  virtual void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
  /// Starts the network; `onComplete` runs once when it is ready.
  virtual void initialize(std::function<void()> onComplete) = 0;
  /// Runs `fn` during a later frame.
  virtual void runOnFrameLoop(std::function<void()> fn) = 0;

  /// The anchored adaptive size for the current orientation, `width` dp wide (or kFullWidth).
  virtual BannerSize adaptiveBannerSize(int width) const = 0;
  /// The full-width smart size for this screen.
  virtual BannerSize smartBannerSize() const = 0;
  /// A fixed size of `width` (dp or kFullWidth) by `height` dp.
  virtual BannerSize customBannerSize(int width, int height) const = 0;

  /// A banner of unit `unitId`, not loaded yet.
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                   BannerPosition position) = 0;
  /// An interstitial of unit `unitId`, not loaded yet.
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  /// A rewarded ad of unit `unitId`, not loaded yet.
  virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
  /// A loader of native ads of unit `unitId`.
  virtual std::shared_ptr<NativeAdLoader> createNativeLoader(const std::string& unitId) = 0;
};

}  // namespace platform::ads
