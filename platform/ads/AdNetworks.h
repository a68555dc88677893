#pragma once
// The three ad networks of one world and the simulation behind them. Made on first use with
// the simulated networks and the headless presenter (or the one chosen with usePresenter);
// tests and a real backend may swap in their own networks, and the window its presenter.
//
//   platform::ads::AdNetworks::of(world()).mediation().loadInterstitial(unitId);

#include <functional>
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
  /// The networks of `world` if they have been made, else null (nothing is made).
  static AdNetworks* find(World& world);
  /// Makes a presenter for a world's simulation.
  using PresenterMaker = std::function<std::unique_ptr<AdPresenter>(Simulation&)>;
  /// Has `world`'s networks show their ads through a presenter made by `make`: at once if they
  /// have been made, else when they are (so choosing one does not make them, nor draw from the
  /// world's random numbers early). Null: the headless presenter.
  static void usePresenter(World& world, PresenterMaker make);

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
  // Lets a presenter chosen later find these networks while they live.
  std::shared_ptr<AdNetworks*> self_ = std::make_shared<AdNetworks*>(this);
};

}  // namespace platform::ads
