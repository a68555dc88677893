#pragma once
// Draws what the ad screen shows over the game, with the canvas renderer's primitives: the
// banners (a light strip with the advertiser's icon, a headline, "Demo ad" and the network),
// then the full-screen ad on a dark backdrop: a card labelled "Demo ad" with the network and the
// kind, the demonstration picture and texts and a call-to-action that goes nowhere; an
// interstitial's close button (a filling ring until it shows); a rewarded view's countdown ring
// with the seconds left, its skip button, then its close button.

#include <memory>

#include "platform/render/CanvasOverlay.h"

namespace platform::ads {

class AdScreen;

class AdScreenPainter : public render::CanvasOverlay {
 public:
  explicit AdScreenPainter(std::shared_ptr<const AdScreen> screen) : screen_(std::move(screen)) {}
  /// Draws the banners, then the full-screen ad showing.
  void draw(render::CanvasRenderer& canvas, render::RenderAssets& assets, int width, int height) override;

 private:
  std::shared_ptr<const AdScreen> screen_;
};

}  // namespace platform::ads
