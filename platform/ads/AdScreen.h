#pragma once
// What the window shows of the simulated networks' ads, apart from the drawing
// (AdScreenPainter): the full-screen ads one at a time (a later one waits its turn), the
// banners on screen, where everything sits, and the player's presses. All times are real
// seconds, so a game that stops its time does not stop an ad.
//   - An interstitial (and a plain video) shows its close button kCloseDelay after it came on
//     screen; pressing it ends the show as "closed".
//   - A rewarded view counts down kCountdown; until then a skip button ends it as "skipped",
//     after it a close button ends it as "completed".
// A press is a pointer going down and up on the same button of the same show. While a
// full-screen ad shows it takes every pointer that goes down (and the mouse's moves and wheel);
// a banner takes the pointers that go down on it. A pointer taken stays taken until it lifts; a
// pointer the game had before the ad came keeps going to the game. Each show's `opened` and
// `finished` run at the end of a later frame (the networks' delivery queue).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/ads/AdPresenter.h"
#include "platform/input/PointerFilter.h"
#include "platform/ui/Rect.h"

namespace platform {
class World;
}

namespace platform::ads {

class DeliveryQueue;

class AdScreen : public input::PointerFilter {
 public:
  /// Seconds before an interstitial's close button shows.
  static constexpr double kCloseDelay = 1.5;
  /// Seconds a rewarded view counts down.
  static constexpr double kCountdown = 5;

  /// What a pointer can press.
  enum class Control { None, Close, Skip };

  /// Uses `world`'s real time and screen size; delivers through `queue`.
  AdScreen(World& world, DeliveryQueue& queue);

  /// Shows `ad` once those before it have finished.
  void present(const FullScreenAd& ad, std::function<void()> opened,
               std::function<void(ShowOutcome)> finished);
  /// Banner `id` is on screen / no longer (an unknown id is ignored).
  void showBanner(int id, const BannerStrip& strip);
  void hideBanner(int id);

  /// The full-screen ad on screen now.
  struct View {
    FullScreenAd ad;
    /// Real seconds since it came on screen.
    double seconds = 0;
    /// 0 … 1: the share of the countdown (rewarded) or of the close delay (others) run.
    float progress = 0;
    /// Rewarded: whole seconds left of the countdown (rounded up); 0 once it has run.
    int secondsLeft = 0;
    /// The close button shows; the skip button shows.
    bool closable = false;
    bool skippable = false;
  };
  std::optional<View> showing() const;
  /// Full-screen ads waiting behind the one showing.
  size_t waiting() const { return shows_.empty() ? 0 : shows_.size() - 1; }
  /// The banners on screen, by id.
  const std::map<int, BannerStrip>& banners() const { return banners_; }
  /// Where they are drawn on the screen now.
  std::vector<ui::Rect> bannerRects() const;

  /// Where a full-screen ad's parts sit on a screen of `screen` pixels (origin bottom left).
  struct Layout {
    /// The whole screen, the ad's card in its middle, the picture on the card.
    ui::Rect screen, card, picture;
    /// The close button (top right), the skip button (top right, wider), the countdown ring
    /// (top left).
    ui::Rect close, skip, ring;
    /// Pixels per layout unit (the card is 1000 × 560 units).
    float unit = 1;
  };
  static Layout layout(Vec2 screen);
  /// Where banner `strip` sits: 728 canvas units wide (or its own width, if narrower) and its
  /// height in canvas units (32 … 90), centred at the top (or bottom) of the screen.
  static ui::Rect bannerRect(Vec2 screen, const BannerStrip& strip);
  /// The control a pointer at `pixels` would press now.
  Control controlAt(Vec2 pixels) const;

  /// Takes the pointer events that are the ads' (see above); may end the show.
  bool take(const input::InputEvent& event) override;

 private:
  struct Show {
    FullScreenAd ad;
    std::function<void()> opened;
    std::function<void(ShowOutcome)> finished;
    double start = 0;
    uint64_t serial = 0;
  };
  struct Held {
    bool ours = false;
    Control control = Control::None;
    uint64_t serial = 0;
  };
  // Mouse buttons and fingers: (true, button) and (false, finger id).
  using PointerKey = std::pair<bool, int>;

  void begin();
  void press(Control control);
  bool overBanner(Vec2 pixels) const;
  double now() const;
  Vec2 screenSize() const;

  World& world_;
  DeliveryQueue& queue_;
  std::deque<Show> shows_;
  std::map<int, BannerStrip> banners_;
  std::map<PointerKey, Held> held_;
  uint64_t serial_ = 0;
};

}  // namespace platform::ads
