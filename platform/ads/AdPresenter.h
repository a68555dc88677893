#pragma once
// Puts the simulated networks' ads in front of the player. A window draws full-screen ads as
// overlays (a labelled demonstration ad; rewarded: a countdown with a skip button, then a
// close button) and banners as a strip; a run without a window ends each show as the
// simulation's settings and scripts say (HeadlessPresenter).

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/BannerSize.h"
#include "platform/ads/ShowOutcome.h"
#include "platform/ui/Rect.h"

namespace platform::ads {

/// A full-screen ad to show.
struct FullScreenAd {
  /// "AdMob", "AppLovin" or "VideoAds".
  std::string network;
  /// "interstitial", "rewarded" or "video".
  std::string kind;
  /// Ad unit or placement id.
  std::string unitId;
  /// A rewarded view: it earns its reward only when it runs to the end.
  bool rewarded = false;
};

/// A banner strip to show.
struct BannerStrip {
  std::string network;
  std::string unitId;
  BannerSize size;
  BannerPosition position = BannerPosition::Top;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  /// Shows `ad`. Calls `opened` once it is on screen (never for a show that fails), then
  /// `finished` once with how it ended. Both are called on the frame loop, later.
  virtual void present(const FullScreenAd& ad, std::function<void()> opened,
                       std::function<void(ShowOutcome)> finished) = 0;
  /// Banner `id` is on screen now / no longer.
  virtual void showBanner(int /*id*/, const BannerStrip& /*strip*/) {}
  virtual void hideBanner(int /*id*/) {}
  /// Where the banners on screen are drawn now (screen pixels, origin bottom left); none where
  /// nothing draws them.
  virtual std::vector<ui::Rect> bannerRects() const { return {}; }
};

}  // namespace platform::ads
