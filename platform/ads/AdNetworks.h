#pragma once
// The three ad networks of one world and the simulation behind them. Made on first use with
// the simulated networks and the headless presenter; tests and a real backend may swap in
// their own networks, and the window its overlay presenter.
//
//   platform::ads::AdNetworks::of(world()).mediation().loadInterstitial(unitId);

#include <memory>

#include "platform/ads/MediationSdk.h"
#include "platform/ads/MobileAdsSdk.h"
#include "platform/ads/Simulation.h"
#include "platform/ads/VideoAdsSdk.h"
#include "platform/core/World.h"

namespace platform::ads {

class AdNetworks : public WorldSystem {
 public:
  /// The networks of `world`, made on the first call; they live as long as the world.
  static AdNetworks& of(World& world);
  explicit AdNetworks(World& world);
  ~AdNetworks() override;

  /// The three networks.
  MobileAdsSdk& mobileAds() { return *mobileAds_; }
  MediationSdk& mediation() { return *mediation_; }
  VideoAdsSdk& videoAds() { return *videoAds_; }
  /// Replaces a network (null: a new simulated one). Subscriptions to the old one are lost.
  void setMobileAds(std::unique_ptr<MobileAdsSdk> sdk);
  void setMediation(std::unique_ptr<MediationSdk> sdk);
  void setVideoAds(std::unique_ptr<VideoAdsSdk> sdk);

  /// Settings, scripts, presenter and call record of the simulated networks.
  Simulation& simulation() { return simulation_; }

 private:
  Simulation simulation_;
  std::unique_ptr<MobileAdsSdk> mobileAds_;
  std::unique_ptr<MediationSdk> mediation_;
  std::unique_ptr<VideoAdsSdk> videoAds_;
};

}  // namespace platform::ads
