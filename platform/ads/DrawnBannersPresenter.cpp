/*
 * Splits the simulated ads in two: full-screen shows go to shows_, while banners go to an AdScreen
 * that a painter draws over the game. Both work from the same simulation, and the screen is shared
 * with the painter.
 */
#include "platform/ads/DrawnBannersPresenter.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScreenPainter.h"
#include "platform/ads/Simulation.h"
#include "platform/render/Renderer.h"

namespace platform::ads {

void DrawnBannersPresenter::install(World& world) {
  AdNetworks::usePresenter(world, [](Simulation& s) { return std::make_unique<DrawnBannersPresenter>(s); });
}

DrawnBannersPresenter::DrawnBannersPresenter(Simulation& simulation)
    : shows_(simulation), screen_(std::make_shared<AdScreen>(simulation.world(), simulation.queue())) {
  // Without a renderer painter_ stays unset, but screen_ still tracks the banners, so bannerRects
  // goes on reporting where they would sit.
  if (render::Renderer* r = render::Renderer::of(simulation.world())) {
    painter_ = std::make_shared<AdScreenPainter>(screen_);
    r->addOverlay(painter_);
  }
}

DrawnBannersPresenter::~DrawnBannersPresenter() = default;

void DrawnBannersPresenter::present(const FullScreenAd& ad, std::function<void()> opened,
                                    std::function<void(ShowOutcome)> finished) {
  // The ad never reaches screen_ from here, so its own queue and close buttons play no part in
  // this show.
  shows_.present(ad, std::move(opened), std::move(finished));
}

void DrawnBannersPresenter::showBanner(int id, const BannerStrip& strip) { screen_->showBanner(id, strip); }

void DrawnBannersPresenter::hideBanner(int id) { screen_->hideBanner(id); }

std::vector<ui::Rect> DrawnBannersPresenter::bannerRects() const { return screen_->bannerRects(); }

}  // namespace platform::ads
