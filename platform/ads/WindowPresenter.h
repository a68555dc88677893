#pragma once
// Full-screen ads and banners of a run with a window: shown on the ad screen (AdScreen), drawn
// over the game by the world's renderer (when it has one) and pressed with the mouse, fingers
// or the pad pointer, which reach the game only where no ad takes them. The player ends each
// show; the simulation's scripted and default show outcomes are for runs without a window.
// A headless run that draws (--render) takes its banners from here, so that captures show the
// screen a player sees, and leaves its full-screen shows to the headless presenter.

#include <memory>

#include "platform/ads/AdPresenter.h"
#include "platform/ads/HeadlessPresenter.h"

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
  /// The same for a headless run that draws: banners drawn, full-screen shows ended as the
  /// simulation scripts them, no pointer taken.
  static void installDrawnBanners(World& world);

  /// Joins the world's input (and renderer, if there is one) of `simulation`; with
  /// `headlessShows`, only the renderer, and full-screen shows go the headless way.
  explicit WindowPresenter(Simulation& simulation, bool headlessShows = false);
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
  std::unique_ptr<HeadlessPresenter> headlessShows_;
};

}  // namespace platform::ads
