/*
 * Connects an ad screen to a world's input and renderer and passes ads on to it. The mode is fixed
 * at construction: when headlessShows_ exists, full-screen ads go to it, while banners go to
 * screen_ in both modes. The two install functions hand over a factory, which builds the presenter
 * once it is given a simulation.
 */
#include "platform/ads/WindowPresenter.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScreenPainter.h"
#include "platform/ads/Simulation.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace platform::ads {

void WindowPresenter::install(World& world) {
  AdNetworks::usePresenter(world, [](Simulation& s) { return std::make_unique<WindowPresenter>(s); });
}

void WindowPresenter::installDrawnBanners(World& world) {
  AdNetworks::usePresenter(world, [](Simulation& s) { return std::make_unique<WindowPresenter>(s, true); });
}

WindowPresenter::WindowPresenter(Simulation& simulation, bool headlessShows)
    : screen_(std::make_shared<AdScreen>(simulation.world(), simulation.queue())) {
  World& world = simulation.world();
  // Headless shows end without being pressed, so the screen is then kept out of the input.
  if (headlessShows)
    headlessShows_ = std::make_unique<HeadlessPresenter>(simulation);
  else
    world.input().addPointerFilter(screen_);
  // The overlay is added in both modes; in a world without a renderer painter_ stays null and the
  // screen works undrawn.
  if (render::Renderer* r = render::Renderer::of(world)) {
    painter_ = std::make_shared<AdScreenPainter>(screen_);
    r->addOverlay(painter_);
  }
}

WindowPresenter::~WindowPresenter() = default;

void WindowPresenter::present(const FullScreenAd& ad, std::function<void()> opened,
                              std::function<void(ShowOutcome)> finished) {
  if (headlessShows_)
    headlessShows_->present(ad, std::move(opened), std::move(finished));
  else
    screen_->present(ad, std::move(opened), std::move(finished));
}

void WindowPresenter::showBanner(int id, const BannerStrip& strip) { screen_->showBanner(id, strip); }

void WindowPresenter::hideBanner(int id) { screen_->hideBanner(id); }

std::vector<ui::Rect> WindowPresenter::bannerRects() const { return screen_->bannerRects(); }

}  // namespace platform::ads
