/*
 * Plays the mediation network from the simulation's settings and scripts, with results arriving
 * later as network-wide notifications. Each pair of slot and unit id has a Phase that load,
 * finishLoad, show and finishShow move along, and both kinds of ad share that path. A key must be
 * set before initializeSdk, and a load made before initialisation completes ends in failure.
 * Deferred callbacks hold a weak pointer to alive_ and do nothing once the network is gone.
 */
#include "platform/ads/SimulatedMediation.h"

#include "platform/ads/Simulation.h"
#include "platform/core/Log.h"

namespace platform::ads {

namespace {
bool isRewarded(AdSlot slot) { return slot == AdSlot::MediationRewarded; }
const char* kindName(AdSlot slot) { return isRewarded(slot) ? "rewarded" : "interstitial"; }
std::string callName(const char* verb, AdSlot slot) {
  return std::string("AppLovin.") + verb + (isRewarded(slot) ? "Rewarded" : "Interstitial");
}
}  // namespace

void SimulatedMediation::setSdkKey(const std::string& key) {
  sim_.record("AppLovin.setSdkKey");
  sdkKey_ = key;
  if (Simulation::isSet(key)) {
    logInfo("AppLovin (simulated): SDK key {}", key);
  } else {
    logError("AppLovin (simulated): the SDK key is not set (\"{}\")", key);
  }
}

void SimulatedMediation::initializeSdk() {
  sim_.record("AppLovin.initializeSdk");
  if (initialized_ || initializing_) {
    logInfo("AppLovin (simulated): already initialised");
    return;
  }
  // Refusing leaves initializing_ false, so a later call can still succeed once a key is set.
  if (!Simulation::isSet(sdkKey_)) {
    logError("AppLovin (simulated): cannot initialise without an SDK key");
    return;
  }
  initializing_ = true;
  std::weak_ptr<char> alive = alive_;
  sim_.queue().after(sim_.settings().initSeconds, [this, alive] {
    // Checked before any member is touched, because this may already be destroyed.
    if (alive.expired()) return;
    initialized_ = true;
    logInfo("AppLovin (simulated): initialised");
    onSdkInitialized.invoke();
  });
}

void SimulatedMediation::load(AdSlot slot, const std::string& unitId) {
  sim_.record(callName("load", slot));
  Phase& p = phase(slot, unitId);
  // An ignored load sends no notification and uses up no scripted outcome.
  if (p == Phase::Loading || p == Phase::Ready || p == Phase::Showing) return;
  int code = 0;
  bool filled = false;
  // A refused load does not call nextLoad, so the script keeps its entry for a real one. It still
  // passes through Loading and the delay, so its failure arrives like any other.
  if (!Simulation::isSet(unitId)) {
    logError("AppLovin (simulated): the {} ad unit id is not set (\"{}\")", kindName(slot), unitId);
    code = kInvalidUnit;
  } else if (!initialized_) {
    code = kNotInitialised;
  } else {
    LoadOutcome o = sim_.nextLoad(slot);
    filled = o.filled;
    code = filled ? 0 : o.codeValue();
    logInfo("AppLovin (simulated): {} load for unit {}", kindName(slot), unitId);
  }
  p = Phase::Loading;
  std::weak_ptr<char> alive = alive_;
  sim_.queue().after(sim_.settings().loadSeconds, [this, alive, slot, unitId, filled, code] {
    if (!alive.expired()) finishLoad(slot, unitId, filled, code);
  });
}

void SimulatedMediation::finishLoad(AdSlot slot, const std::string& unitId, bool filled, int code) {
  // Set before listeners run, so one may show the ad from the loaded notification, or load again
  // after a failure.
  phase(slot, unitId) = filled ? Phase::Ready : Phase::Idle;
  if (isRewarded(slot)) {
    if (filled) {
      onRewardedLoaded.invoke(unitId);
    } else {
      onRewardedLoadFailed.invoke(unitId, code);
    }
  } else {
    if (filled) {
      onInterstitialLoaded.invoke(unitId);
    } else {
      onInterstitialLoadFailed.invoke(unitId, code);
    }
  }
}

bool SimulatedMediation::ready(AdSlot slot, const std::string& unitId) const {
  // Uses find because phase() would insert an entry for a unit that was merely asked about.
  auto it = phases_.find({slot, unitId});
  return it != phases_.end() && it->second == Phase::Ready;
}

void SimulatedMediation::show(AdSlot slot, const std::string& unitId) {
  sim_.record(callName("show", slot));
  if (!ready(slot, unitId)) {
    logWarning("AppLovin (simulated): {} unit {} shown while not ready", kindName(slot), unitId);
    std::weak_ptr<char> alive = alive_;
    // The phase is left alone, so a unit that is still loading goes on to finish its load.
    sim_.queue().next([this, alive, slot, unitId] {
      if (alive.expired()) return;
      if (isRewarded(slot)) {
        onRewardedDisplayFailed.invoke(unitId, kNotReady);
      } else {
        onInterstitialDisplayFailed.invoke(unitId, kNotReady);
      }
    });
    return;
  }
  phase(slot, unitId) = Phase::Showing;
  std::weak_ptr<char> alive = alive_;
  sim_.presenter().present(
      {std::string(kMediationNetwork), kindName(slot), unitId, isRewarded(slot)},
      [this, alive, slot, unitId] {
        if (!alive.expired() && isRewarded(slot)) onRewardedDisplayed.invoke(unitId);
      },
      [this, alive, slot, unitId](ShowOutcome o) {
        if (!alive.expired()) finishShow(slot, unitId, o);
      });
}

void SimulatedMediation::finishShow(AdSlot slot, const std::string& unitId, ShowOutcome o) {
  // Already Idle when listeners run, so one may load the next ad from the hidden notification.
  phase(slot, unitId) = Phase::Idle;
  sim_.traceAd(kMediationNetwork, kindName(slot), showOutcomeName(o), unitId);
  if (o == ShowOutcome::FailedToShow) {
    if (isRewarded(slot)) {
      onRewardedDisplayFailed.invoke(unitId, kDisplayFailed);
    } else {
      onInterstitialDisplayFailed.invoke(unitId, kDisplayFailed);
    }
    return;
  }
  if (!isRewarded(slot)) {
    onInterstitialHidden.invoke(unitId);
    return;
  }
  if (o == ShowOutcome::Completed) onRewardedReceivedReward.invoke(unitId, AdReward{"coins", 10});
  onRewardedHidden.invoke(unitId);
}

}  // namespace platform::ads
