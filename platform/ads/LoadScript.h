#pragma once
// Scripted outcomes of the simulated networks, written as text for scenarios and templates.
//   loads:  "AdMob.banner fail:No fill, fill; AppLovin.interstitial fail:204*5, fill"
//           (per slot, outcomes in order: fill, fail:TEXT or fail:CODE, each optionally *N)
//   shows:  "skipped, completed*2, failed, closed"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/AdSlot.h"
#include "platform/ads/LoadOutcome.h"
#include "platform/ads/ShowOutcome.h"

namespace platform::ads {

/// A script that cannot be read; the message says where and why.
class ScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class LoadScript {
 public:
  /// The load outcomes per slot, in the order written. Throws ScriptError.
  static std::vector<std::pair<AdSlot, std::vector<LoadOutcome>>> parseLoads(std::string_view text);
  /// The show outcomes in order. Throws ScriptError.
  static std::vector<ShowOutcome> parseShows(std::string_view text);
};

}  // namespace platform::ads
