/*
 * Keeps one set of ad networks per world: three SDK objects that by default share one Simulation.
 * The presenter that shows the ads can be chosen before or after the networks are made, because
 * the choice is stored in a separate world system that both sides consult.
 */
#include "platform/ads/AdNetworks.h"

#include <typeindex>

#include "platform/ads/SimulatedMediation.h"
#include "platform/ads/SimulatedMobileAds.h"
#include "platform/ads/SimulatedVideoAds.h"

namespace platform::ads {

namespace {

// The presenter chosen for a world's networks, and those networks once made. Both live as long
// as the world.
class PresenterChoice : public WorldSystem {
 public:
  AdNetworks::PresenterMaker make;
  // Refers to a shared cell holding the networks' address, without keeping it alive. Locking gives
  // null until the networks have registered and after their cell is released.
  std::weak_ptr<AdNetworks*> networks;
  static PresenterChoice& of(World& world) {
    return static_cast<PresenterChoice&>(
        world.ownedSystem(typeid(PresenterChoice), [] { return std::make_unique<PresenterChoice>(); }));
  }
};

}  // namespace

void AdNetworks::usePresenter(World& world, PresenterMaker make) {
  PresenterChoice& choice = PresenterChoice::of(world);
  choice.make = std::move(make);
  // Networks that already exist switch presenter now; otherwise their constructor picks up the
  // stored maker. An empty maker removes the presenter.
  if (auto made = choice.networks.lock()) {
    Simulation& sim = (*made)->simulation();
    sim.setPresenter(choice.make ? choice.make(sim) : nullptr);
  }
}

AdNetworks& AdNetworks::of(World& world) {
  WorldSystem& s =
      world.ownedSystem(typeid(AdNetworks), [&world] { return std::make_unique<AdNetworks>(world); });
  return static_cast<AdNetworks&>(s);
}

// Passes no maker, so unlike of() it does not construct networks; a null lookup stays null through
// the casts.
AdNetworks* AdNetworks::find(World& world) {
  return const_cast<AdNetworks*>(static_cast<const AdNetworks*>(world.findOwnedSystem(typeid(AdNetworks))));
}

AdNetworks::AdNetworks(World& world)
    : simulation_(world),
      mobileAds_(std::make_unique<SimulatedMobileAds>(simulation_)),
      mediation_(std::make_unique<SimulatedMediation>(simulation_)),
      videoAds_(std::make_unique<SimulatedVideoAds>(simulation_)) {
  // When reached through of(), this runs inside ownedSystem's maker, so PresenterChoice may be
  // created nested in that call.
  PresenterChoice& choice = PresenterChoice::of(world);
  choice.networks = self_;
  if (choice.make) simulation_.setPresenter(choice.make(simulation_));
}

AdNetworks::~AdNetworks() {
  // Waiting notifications hold ads of these networks: drop them while the networks exist.
  simulation_.queue().clear();
}

// Null restores the simulated SDK. The replaced object is destroyed here, so references to it must
// not be kept; the two setters below work alike.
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
