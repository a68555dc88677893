#pragma once
// The mediation network, simulated: initialising takes initSeconds (refused without an SDK
// key), each load loadSeconds, ending as the simulation scripts or its fill rate say; showing
// goes through the simulation's presenter. Each ad unit holds at most one ad: a load while
// one is loading or ready changes nothing. Error codes are the constants below.

#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdSlot.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/ShowOutcome.h"

namespace platform::ads {

class Simulation;

class SimulatedMediation : public MediationSdk {
 public:
  /// Error codes: a unit id that is not set, a load before initialisation, a show of a
  /// unit that is not ready, a show that failed. No fill is LoadOutcome::kNoFillCode.
  static constexpr int kInvalidUnit = 400;
  static constexpr int kNotInitialised = 503;
  static constexpr int kNotReady = 409;
  static constexpr int kDisplayFailed = 500;

  explicit SimulatedMediation(Simulation& simulation) : sim_(simulation) {}

  /// MediationSdk, simulated.
  void setSdkKey(const std::string& key) override;
  void initializeSdk() override;
  void loadInterstitial(const std::string& unitId) override { load(AdSlot::MediationInterstitial, unitId); }
  bool isInterstitialReady(const std::string& unitId) const override {
    return ready(AdSlot::MediationInterstitial, unitId);
  }
  void showInterstitial(const std::string& unitId) override { show(AdSlot::MediationInterstitial, unitId); }
  void loadRewarded(const std::string& unitId) override { load(AdSlot::MediationRewarded, unitId); }
  bool isRewardedReady(const std::string& unitId) const override {
    return ready(AdSlot::MediationRewarded, unitId);
  }
  void showRewarded(const std::string& unitId) override { show(AdSlot::MediationRewarded, unitId); }

  /// Initialisation has completed.
  bool initialized() const { return initialized_; }

 private:
  enum class Phase { Idle, Loading, Ready, Showing };
  void load(AdSlot slot, const std::string& unitId);
  bool ready(AdSlot slot, const std::string& unitId) const;
  void show(AdSlot slot, const std::string& unitId);
  void finishLoad(AdSlot slot, const std::string& unitId, bool filled, int code);
  void finishShow(AdSlot slot, const std::string& unitId, ShowOutcome outcome);
  Phase& phase(AdSlot slot, const std::string& unitId) { return phases_[{slot, unitId}]; }

  Simulation& sim_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::map<std::pair<AdSlot, std::string>, Phase> phases_;
  // Lets waiting notifications notice that this network has been replaced.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform::ads
