#pragma once
// A button that plays a video of one placement of the rewarded-video network, with no reward
// handling. An empty placement plays the network's default placement.

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace game::ads {

class VideoAdsRewardedButton : public platform::Component {
 public:
  /// Placement id (scene); empty: the network's default placement.
  std::string zoneId;
  /// Not used.
  int rewardQty = 250;

  /// Takes the placement (none for an empty zoneId).
  void start() override;
  /// Plays the placement if the network has a video ready; otherwise nothing.
  void ShowAd();

 private:
  std::optional<std::string> placement_;
};

}  // namespace game::ads
