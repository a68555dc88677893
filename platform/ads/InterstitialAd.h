#pragma once
// A full-screen interstitial of the banner/interstitial/rewarded/native network. It is shown
// at most once: isLoaded is true only while a loaded ad waits to be shown. Notifications
// arrive on the frame loop; a destroyed ad sends none.

#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ui/ListenerList.h"

namespace platform::ads {

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Starts a load; ends in onLoaded or onFailedToLoad.
  virtual void load(const AdRequest& request) = 0;
  /// A loaded ad waits to be shown.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad full screen (nothing when none is loaded).
  virtual void show() = 0;
  /// Releases the ad; later calls and notifications do nothing.
  virtual void destroy() = 0;

  /// An ad has loaded.
  ui::ListenerList<> onLoaded;
  /// A load failed, with the network's message.
  ui::ListenerList<const std::string&> onFailedToLoad;
  /// The ad went full screen; and was closed again.
  ui::ListenerList<> onOpening, onClosed;
  /// A click is leaving the game for another application.
  ui::ListenerList<> onLeavingApplication;
};

}  // namespace platform::ads
