/*
 * Copies the component's fields into the world's shared simulation settings on waking and again
 * every frame, so the fields win over changes made to those settings elsewhere. Scripts work
 * differently: they are queued once on waking, or whenever an operation is called.
 */
#include "platform/ads/AdNetworkSimulation.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/LoadScript.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace platform::ads {

void AdNetworkSimulation::awake() {
  apply();
  // Not repeated in update, which would queue the same outcomes every frame; changing loadScript
  // or showScript after waking therefore has no effect.
  if (!loadScript.empty()) ScriptLoads(loadScript);
  if (!showScript.empty()) ScriptShows(showScript);
}

void AdNetworkSimulation::update() { apply(); }

void AdNetworkSimulation::apply() {
  SimulationSettings& s = AdNetworks::of(world()).simulation().settings();
  s.initSeconds = std::max(0.0f, initSeconds);
  s.loadSeconds = std::max(0.0f, loadSeconds);
  s.showSeconds = std::max(0.0f, showSeconds);
  s.fillRate = fillRate;
  s.videoSupported = videoSupported;
  if (std::optional<ShowOutcome> o = parseShowOutcome(showOutcome)) {
    s.showOutcome = *o;
  } else {
    logError("AdNetworkSimulation: unknown show outcome \"{}\" (completed, skipped, failed or closed)",
             showOutcome);
    // An unknown name leaves the previous outcome in force. Writing that outcome's name back to
    // the field means the error is logged once, not every frame.
    showOutcome = std::string(showOutcomeName(s.showOutcome));
  }
}

void AdNetworkSimulation::ScriptLoads(const std::string& script) {
  try {
    Simulation& sim = AdNetworks::of(world()).simulation();
    // The whole script is parsed before the first slot is queued, so a syntax error leaves none of
    // it applied.
    for (const auto& [slot, outcomes] : LoadScript::parseLoads(script)) sim.scriptLoads(slot, outcomes);
  } catch (const ScriptError& e) {
    logError("AdNetworkSimulation: load script \"{}\": {}", script, e.what());
  }
}

void AdNetworkSimulation::ScriptShows(const std::string& script) {
  try {
    AdNetworks::of(world()).simulation().scriptShows(LoadScript::parseShows(script));
  } catch (const ScriptError& e) {
    logError("AdNetworkSimulation: show script \"{}\": {}", script, e.what());
  }
}

// Stores the field as well as applying it, since the next update would overwrite a change made to
// the settings alone.
void AdNetworkSimulation::SetShowOutcome(const std::string& outcome) {
  showOutcome = outcome;
  apply();
}

void AdNetworkSimulation::SetFillRate(float rate) {
  fillRate = rate;
  apply();
}

LIMO_COMPONENT(AdNetworkSimulation) {
  type.field("initSeconds", &AdNetworkSimulation::initSeconds)
      .field("loadSeconds", &AdNetworkSimulation::loadSeconds)
      .field("showSeconds", &AdNetworkSimulation::showSeconds)
      .field("fillRate", &AdNetworkSimulation::fillRate)
      .field("showOutcome", &AdNetworkSimulation::showOutcome)
      .field("videoSupported", &AdNetworkSimulation::videoSupported)
      .field("loadScript", &AdNetworkSimulation::loadScript)
      .field("showScript", &AdNetworkSimulation::showScript)
      .op("ScriptLoads", &AdNetworkSimulation::ScriptLoads)
      .op("ScriptShows", &AdNetworkSimulation::ScriptShows)
      .op("SetShowOutcome", &AdNetworkSimulation::SetShowOutcome)
      .op("SetFillRate", &AdNetworkSimulation::SetFillRate);
}

}  // namespace platform::ads
