#pragma once
// Ads of a headless run that draws its frames (--render): full-screen shows go as in any
// headless run (HeadlessPresenter: they open, then end as the simulation scripts them), while
// banners are drawn over the game where the window draws them, so that captures show the screen
// a player sees, banner and all.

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

class DrawnBannersPresenter : public AdPresenter {
 public:
  /// Has `world`'s ad networks use this presenter from now on.
  static void install(World& world);

  explicit DrawnBannersPresenter(Simulation& simulation);
  ~DrawnBannersPresenter() override;

  void present(const FullScreenAd& ad, std::function<void()> opened,
               std::function<void(ShowOutcome)> finished) override;
  void showBanner(int id, const BannerStrip& strip) override;
  void hideBanner(int id) override;
  std::vector<ui::Rect> bannerRects() const override;

 private:
  HeadlessPresenter shows_;
  std::shared_ptr<AdScreen> screen_;
  std::shared_ptr<AdScreenPainter> painter_;
};

}  // namespace platform::ads
