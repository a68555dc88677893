#pragma once
// What a completed rewarded view earns, as the network reports it. The game treats every
// completed view alike and does not read it.

#include <string>

namespace platform::ads {

struct AdReward {
  /// The reward's name as configured at the network ("coins").
  std::string label;
  /// How much of it (network units, >= 0).
  double amount = 0;
};

}  // namespace platform::ads
