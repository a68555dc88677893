#pragma once
// The banner, interstitial, rewarded and native network, simulated: starting takes
// initSeconds, each load loadSeconds and ends as the simulation scripts or its fill rate say
// (a failure reports "No fill"), a unit id that is not set fails every load with "Invalid ad
// unit id", and full-screen ads are shown through the simulation's presenter. The ids and the
// test devices it is given are logged and checked.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/MobileAdsSdk.h"

namespace platform::ads {

class Simulation;

class SimulatedMobileAds : public MobileAdsSdk {
 public:
  /// Failure text of loads of a unit whose id is not set.
  static constexpr const char* kInvalidUnit = "Invalid ad unit id";

  explicit SimulatedMobileAds(Simulation& simulation) : sim_(simulation) {}

  /// MobileAdsSdk, simulated.
  void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) override;
  void initialize(std::function<void()> onComplete) override;
  void runOnFrameLoop(std::function<void()> fn) override;
  BannerSize adaptiveBannerSize(int width) const override;
  BannerSize smartBannerSize() const override;
  BannerSize customBannerSize(int width, int height) const override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                           BannerPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
  std::shared_ptr<NativeAdLoader> createNativeLoader(const std::string& unitId) override;

  /// Initialisation has completed.
  bool initialized() const { return initialized_; }
  /// The test devices last configured.
  const std::vector<std::string>& testDeviceIds() const { return testDevices_; }
  /// True for 32 upper-case hexadecimal digits.
  static bool isTestDeviceId(std::string_view id);

 private:
  void checkUnit(std::string_view kind, const std::string& unitId) const;

  Simulation& sim_;
  std::vector<std::string> testDevices_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void()>> waiting_;
  int nextBannerId_ = 1;
  // Lets a waiting initialisation notice that this network has been replaced.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform::ads
