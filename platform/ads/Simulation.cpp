/*
 * Holds what the simulated networks share and decides how their loads and shows end. Scripted
 * outcomes are used up first, oldest first; once a script is empty, loads fall back to a random
 * roll against the fill rate and shows to the default in settings_. Recorded calls pile up in
 * calls_, which count and times search and clearScripts leaves alone.
 */
#include "platform/ads/Simulation.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/ads/HeadlessPresenter.h"
#include "platform/core/World.h"

namespace platform::ads {

// presenter_ is built before the scripts and calls_, which are declared after it, so the presenter
// made here must not use them in its constructor.
Simulation::Simulation(World& world)
    : world_(world),
      // A generator of its own, so that ad fills do not shift the game's random numbers.
      random_(static_cast<uint64_t>(world.random().rangeInt(0, INT_MAX))),
      queue_(world),
      presenter_(std::make_unique<HeadlessPresenter>(*this)) {}

Simulation::~Simulation() {
  // Waiting notifications hold ads that may still talk to the presenter as they go.
  queue_.clear();
}

void Simulation::setPresenter(std::unique_ptr<AdPresenter> presenter) {
  // The old presenter is destroyed here, so a reference from presenter() must not be kept across
  // this call.
  presenter_ = presenter ? std::move(presenter) : std::make_unique<HeadlessPresenter>(*this);
}

void Simulation::scriptLoads(AdSlot slot, const std::vector<LoadOutcome>& outcomes) {
  auto& q = loadScripts_[static_cast<size_t>(slot)];
  q.insert(q.end(), outcomes.begin(), outcomes.end());
}

void Simulation::scriptShows(const std::vector<ShowOutcome>& outcomes) {
  showScript_.insert(showScript_.end(), outcomes.begin(), outcomes.end());
}

void Simulation::clearScripts() {
  for (auto& q : loadScripts_) q.clear();
  showScript_.clear();
}

LoadOutcome Simulation::nextLoad(AdSlot slot) {
  auto& q = loadScripts_[static_cast<size_t>(slot)];
  // A scripted load returns before the roll and so leaves the random sequence where it was.
  if (!q.empty()) {
    LoadOutcome o = q.front();
    q.pop_front();
    return o;
  }
  float rate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
  // Always draw, so that a run's fills do not depend on which rates were 0 or 1.
  float roll = random_.value();
  // At rate 0.3 a roll of 0.29 fills and one of 0.3 does not; the test for 1 fills whatever the
  // roll.
  if (rate >= 1 || roll < rate) return LoadOutcome::fill();
  LoadOutcome noFill = LoadOutcome::failure("No fill");
  noFill.code = LoadOutcome::kNoFillCode;
  return noFill;
}

ShowOutcome Simulation::nextShow() {
  if (showScript_.empty()) return settings_.showOutcome;
  ShowOutcome o = showScript_.front();
  showScript_.pop_front();
  return o;
}

void Simulation::record(std::string what) {
  calls_.push_back({std::move(what), world_.time().unscaledTime()});
}

// Whole strings are compared: "VideoAds.show" does not count a recorded "VideoAds.show video".
int Simulation::count(std::string_view what) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [what](const SimCall& c) { return c.what == what; }));
}

std::vector<double> Simulation::times(std::string_view what) const {
  std::vector<double> out;
  for (const SimCall& c : calls_)
    if (c.what == what) out.push_back(c.realTime);
  return out;
}

void Simulation::traceAd(std::string_view network, std::string_view kind, std::string_view outcome,
                         std::string_view unitId) {
  if (!world_.tracing()) return;
  world_.trace("ad", {{"network", std::string(network)},
                      {"kind", std::string(kind)},
                      {"outcome", std::string(outcome)},
                      {"unit", std::string(unitId)}});
}

bool Simulation::isSet(std::string_view id) {
  // all_of is true for an empty id, so that counts as blank; the cast is needed because isspace is
  // undefined for negative char values.
  bool blank =
      std::all_of(id.begin(), id.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  if (blank) return false;
  bool placeholder = id.starts_with("ENTER_") && id.ends_with("_HERE");
  return !placeholder;
}

}  // namespace platform::ads
