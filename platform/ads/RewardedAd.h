#pragma once
// A rewarded video of the banner/interstitial/rewarded/native network, shown at most once:
// isLoaded is true only while a loaded ad waits. A completed view sends onUserEarnedReward,
// then onClosed; a view left early sends only onClosed. Notifications arrive on the frame loop.

#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdReward.h"
#include "platform/ui/ListenerList.h"

namespace platform::ads {

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  /// Starts a load; ends in onLoaded or onFailedToLoad.
  virtual void load(const AdRequest& request) = 0;
  /// A loaded ad waits to be shown.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad full screen (nothing when none is loaded).
  virtual void show() = 0;

  /// An ad has loaded; a load failed, with the network's message.
  ui::ListenerList<> onLoaded;
  ui::ListenerList<const std::string&> onFailedToLoad;
  /// The ad went full screen.
  ui::ListenerList<> onOpening;
  /// It could not be shown, with the network's message.
  ui::ListenerList<const std::string&> onFailedToShow;
  /// The view ran to its end.
  ui::ListenerList<const AdReward&> onUserEarnedReward;
  /// The ad left the screen.
  ui::ListenerList<> onClosed;
};

}  // namespace platform::ads
