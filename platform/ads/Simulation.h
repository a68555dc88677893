#pragma once
// What the three simulated ad networks share: their settings, the scripted outcomes of loads
// and shows, a random generator for the fill rate (seeded from the world's), the queue their
// notifications wait in, the presenter that shows their ads, and a record of every call made
// on them (for tests). Shows are traced as "ad" events {network, kind, outcome, unit}.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/LoadOutcome.h"
#include "platform/ads/SimulationSettings.h"
#include "platform/core/Random.h"

namespace platform {
class World;
}

namespace platform::ads {

/// Network names used in logs, traces and scripts.
inline constexpr std::string_view kMobileAdsNetwork = "AdMob";
inline constexpr std::string_view kMediationNetwork = "AppLovin";
inline constexpr std::string_view kVideoAdsNetwork = "VideoAds";

/// One call made on a simulated network.
struct SimCall {
  /// "AppLovin.loadInterstitial", "AdMob.banner.load", ...
  std::string what;
  /// Real time of the call, seconds since the world started.
  double realTime = 0;
};

class Simulation {
 public:
  explicit Simulation(World& world);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  /// The world, settings, notification queue and presenter of the simulated networks.
  World& world() { return world_; }
  SimulationSettings& settings() { return settings_; }
  DeliveryQueue& queue() { return queue_; }
  AdPresenter& presenter() { return *presenter_; }
  /// Replaces the presenter (the window's overlays); null restores the headless one.
  void setPresenter(std::unique_ptr<AdPresenter> presenter);

  /// Appends outcomes for the next loads of `slot`, used before the fill rate is consulted.
  void scriptLoads(AdSlot slot, const std::vector<LoadOutcome>& outcomes);
  /// Appends outcomes for the next full-screen shows (any network).
  void scriptShows(const std::vector<ShowOutcome>& outcomes);
  /// Forgets every scripted outcome.
  void clearScripts();
  /// The outcome of the next load of `slot`: the next scripted one, else a fill with the
  /// chance of the fill rate, else a failure "No fill" (code LoadOutcome::kNoFillCode).
  LoadOutcome nextLoad(AdSlot slot);
  /// The outcome of the next headless show: the next scripted one, else the default.
  ShowOutcome nextShow();

  /// Records a call on a network.
  void record(std::string what);
  const std::vector<SimCall>& calls() const { return calls_; }
  /// Number of recorded calls named exactly `what`.
  int count(std::string_view what) const;
  /// Real times of the recorded calls named exactly `what`.
  std::vector<double> times(std::string_view what) const;

  /// Traces an "ad" event (when the world is traced).
  void traceAd(std::string_view network, std::string_view kind, std::string_view outcome,
               std::string_view unitId);

  /// True for an id, key or placement that has been set: not empty and not a placeholder
  /// ("ENTER_..._HERE").
  static bool isSet(std::string_view id);

 private:
  World& world_;
  SimulationSettings settings_;
  Random random_;
  DeliveryQueue queue_;
  std::unique_ptr<AdPresenter> presenter_;
  std::array<std::deque<LoadOutcome>, kAdSlotCount> loadScripts_;
  std::deque<ShowOutcome> showScript_;
  std::vector<SimCall> calls_;
};

}  // namespace platform::ads
