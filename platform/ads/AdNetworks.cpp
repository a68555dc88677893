#include "platform/ads/AdNetworks.h"

#include <typeindex>

#include "platform/ads/SimulatedMediation.h"
#include "platform/ads/SimulatedMobileAds.h"
#include "platform/ads/SimulatedVideoAds.h"

namespace platform::ads {

AdNetworks& AdNetworks::of(World& world) {
  WorldSystem& s = world.ownedSystem(typeid(AdNetworks), [&world] { return std::make_unique<AdNetworks>(world); });
  return static_cast<AdNetworks&>(s);
}

AdNetworks::AdNetworks(World& world)
    : simulation_(world),
      mobileAds_(std::make_unique<SimulatedMobileAds>(simulation_)),
      mediation_(std::make_unique<SimulatedMediation>(simulation_)),
      videoAds_(std::make_unique<SimulatedVideoAds>(simulation_)) {}

AdNetworks::~AdNetworks() {
  // Waiting notifications hold ads of these networks: drop them while the networks exist.
  simulation_.queue().clear();
}

void AdNetworks::setMobileAds(std::unique_ptr<MobileAdsSdk> sdk) {
  mobileAds_ = sdk ? std::move(sdk) : std::make_unique<SimulatedMobileAds>(simulation_);
}

void AdNetworks::setMediation(std::unique_ptr<MediationSdk> sdk) {
  mediation_ = sdk ? std::move(sdk) : std::make_unique<SimulatedMediation>(simulation_);
}

void AdNetworks::setVideoAds(std::unique_ptr<VideoAdsSdk> sdk) {
  videoAds_ = sdk ? std::move(sdk) : std::make_unique<SimulatedVideoAds>(simulation_);
}

}  // namespace platform::ads
