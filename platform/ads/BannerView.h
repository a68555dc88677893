#pragma once
// A banner of the banner/interstitial/rewarded/native network: loaded with a request, then
// shown on its strip of the screen until hidden or destroyed. A new view is visible: it
// appears as soon as it has loaded unless it was hidden first. Notifications arrive on the
// frame loop; a destroyed view sends none.

#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ui/ListenerList.h"

namespace platform::ads {

class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Starts a load; ends in onLoaded or onFailedToLoad.
  virtual void load(const AdRequest& request) = 0;
  /// Shows the strip (once loaded).
  virtual void show() = 0;
  /// Hides the strip; the banner stays loaded.
  virtual void hide() = 0;
  /// Takes the banner down for good; later calls and notifications do nothing.
  virtual void destroy() = 0;

  /// A banner has loaded.
  ui::ListenerList<> onLoaded;
  /// A load failed, with the network's message ("No fill").
  ui::ListenerList<const std::string&> onFailedToLoad;
  /// The player opened the banner's landing page; and closed it again.
  ui::ListenerList<> onOpening, onClosed;
  /// A click is leaving the game for another application.
  ui::ListenerList<> onLeavingApplication;
};

}  // namespace platform::ads
