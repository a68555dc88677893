#pragma once
// Loads native ads of one ad unit. Each load that fills sends onLoaded with the ad; a load
// that fails sends nothing (the game has no use for the reason).

#include <memory>

#include "platform/ads/AdRequest.h"
#include "platform/ads/NativeAd.h"
#include "platform/ui/ListenerList.h"

namespace platform::ads {

class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  /// Starts a load.
  virtual void load(const AdRequest& request) = 0;

  /// A native ad has loaded.
  ui::ListenerList<const std::shared_ptr<NativeAd>&> onLoaded;
};

}  // namespace platform::ads
