#pragma once
// The rewarded-video network, simulated: once initialised (refused without a game id) it
// keeps one ad ready by itself: the first load starts initSeconds after initialise, each load
// takes loadSeconds and ends as the simulation scripts or its fill rate say; a failed load
// is tried again after loadSeconds, and every show is followed by a new load. Any placement
// but the plain-video one is a rewarded view.

#include <memory>
#include <string>

#include "platform/ads/VideoAdsSdk.h"

namespace platform::ads {

class Simulation;

class SimulatedVideoAds : public VideoAdsSdk {
 public:
  explicit SimulatedVideoAds(Simulation& simulation) : sim_(simulation) {}

  /// VideoAdsSdk, simulated.
  bool isSupported() const override;
  bool isInitialized() const override { return initialized_; }
  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady() const override { return phase_ == Phase::Ready; }
  void show(const std::optional<std::string>& placementId, VideoShowOptions options = {}) override;

  /// Test mode was asked for.
  bool testMode() const { return testMode_; }

 private:
  enum class Phase { Idle, Loading, Ready, Showing };
  void startLoad();

  Simulation& sim_;
  bool initialized_ = false;
  bool testMode_ = false;
  Phase phase_ = Phase::Idle;
  // Lets waiting notifications notice that this network has been replaced.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform::ads
