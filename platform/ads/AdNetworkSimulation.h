#pragma once
// The simulated ad networks' settings as a component, so that the "Prefabs/AdsManager"
// template and scenarios can set them. Its fields are applied when it wakes and every frame
// (so a scenario's `field set` takes effect); its operations add scripted outcomes:
//   call AdsManager ScriptLoads "AdMob.banner fail:No fill, fill"
//   call AdsManager ScriptShows "skipped"

#include <string>

#include "platform/core/Component.h"

namespace platform::ads {

class AdNetworkSimulation : public Component {
 public:
  /// Real seconds to start a network, to load an ad, and that a headless show lasts (>= 0).
  float initSeconds = 0.25f;
  float loadSeconds = 0.5f;
  float showSeconds = 2;
  /// Share of unscripted loads that fill, 0 … 1.
  float fillRate = 1;
  /// How unscripted headless shows end: "completed", "skipped", "failed" or "closed".
  std::string showOutcome = "completed";
  /// The rewarded-video network works here.
  bool videoSupported = true;
  /// Scripts applied when it wakes (see LoadScript); empty: none.
  std::string loadScript;
  std::string showScript;

  /// Applies the fields (and, when waking, the scripts).
  void awake() override;
  void update() override;

  /// Appends scripted load outcomes (LoadScript text); a wrong text logs an error.
  void ScriptLoads(const std::string& script);
  /// Appends scripted show outcomes; a wrong text logs an error.
  void ScriptShows(const std::string& script);
  /// Sets showOutcome and applies it.
  void SetShowOutcome(const std::string& outcome);
  /// Sets fillRate and applies it.
  void SetFillRate(float rate);

 private:
  void apply();
};

}  // namespace platform::ads
