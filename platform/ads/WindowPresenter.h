#pragma once
// Full-screen ads and banners of a run with a window: shown on the ad screen (AdScreen), drawn
// over the game by the world's renderer (when it has one) and pressed with the mouse, fingers
// or the pad pointer, which reach the game only where no ad takes them. The player ends each
// show; the simulation's scripted and default show outcomes are for runs without a window.

#include <memory>

#include "platform/ads/AdPresenter.h"

namespace platform {
class World;
}

namespace platform::ads {

class AdScreen;
class AdScreenPainter;
class Simulation;

class WindowPresenter : public AdPresenter {
 public:
  /// Has `world`'s ad networks show their ads in the window from now on (its renderer, if any,
  /// draws them). The networks are not made by this: when they are, they take this presenter.
  static void install(World& world);

  /// Joins the world's input (and renderer, if there is one) of `simulation`.
  explicit WindowPresenter(Simulation& simulation);
  ~WindowPresenter() override;

  void present(const FullScreenAd& ad, std::function<void()> opened,
               std::function<void(ShowOutcome)> finished) override;
  void showBanner(int id, const BannerStrip& strip) override;
  void hideBanner(int id) override;
  std::vector<ui::Rect> bannerRects() const override;

  /// What shows (for tests).
  AdScreen& screen() { return *screen_; }

 private:
  std::shared_ptr<AdScreen> screen_;
  std::shared_ptr<AdScreenPainter> painter_;
};

}  // namespace platform::ads
