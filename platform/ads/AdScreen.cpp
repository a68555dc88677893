/*
 * Queues simulated full-screen ads, tracks banners, and turns pointer events into presses on the
 * front ad's buttons. Only the front show runs: begin stamps its start, showing derives progress
 * and visible buttons from that stamp on each call, and press queues the outcome, pops the show
 * and begins the next. Pointers are remembered from down to up, so each gesture stays with whoever
 * received its start.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/DeliveryQueue.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace platform::ads {

using Kind = input::InputEvent::Kind;

namespace {

float userScale() { return std::clamp(ui::Canvas::userScale(), 0.5f, 3.0f); }

}  // namespace

AdScreen::AdScreen(World& world, DeliveryQueue& queue) : world_(world), queue_(queue) {}

double AdScreen::now() const { return world_.time().unscaledTime(); }

Vec2 AdScreen::screenSize() const { return world_.input().screenSize(); }

void AdScreen::present(const FullScreenAd& ad, std::function<void()> opened,
                       std::function<void(ShowOutcome)> finished) {
  // The serial is incremented before use, so shows number from 1 and the 0 stored for banner
  // pointers matches none. Only an ad entering an empty queue begins here; press begins the
  // others.
  shows_.push_back({ad, std::move(opened), std::move(finished), 0, ++serial_});
  if (shows_.size() == 1) begin();
}

void AdScreen::begin() {
  Show& s = shows_.front();
  // The clock starts on reaching the front, so time spent waiting does not count towards the close
  // delay or the countdown.
  s.start = now();
  logInfo("{} (simulated): {} {} on screen", s.ad.network, s.ad.kind, s.ad.unitId);
  if (s.opened) queue_.next(std::move(s.opened));
}

void AdScreen::showBanner(int id, const BannerStrip& strip) { banners_[id] = strip; }

void AdScreen::hideBanner(int id) { banners_.erase(id); }

std::optional<AdScreen::View> AdScreen::showing() const {
  if (shows_.empty()) return std::nullopt;
  const Show& s = shows_.front();
  View v;
  v.ad = s.ad;
  v.seconds = std::max(0.0, now() - s.start);
  if (s.ad.rewarded) {
    v.progress = static_cast<float>(std::min(1.0, v.seconds / kCountdown));
    // Rounds up, less a hair so that rounding noise just above a whole number does not add a
    // second: 2.0 s in shows 3, 2.1 s shows ceil(2.9) = 3, and from 5 s on it is 0.
    v.secondsLeft = static_cast<int>(std::ceil(std::max(0.0, kCountdown - v.seconds) - 1e-9));
    v.closable = v.seconds >= kCountdown;
    v.skippable = !v.closable;
  } else {
    v.progress = static_cast<float>(std::min(1.0, v.seconds / kCloseDelay));
    v.closable = v.seconds >= kCloseDelay;
  }
  return v;
}

AdScreen::Layout AdScreen::layout(Vec2 screen) {
  Layout l;
  // Sized so that the card (1000 × 560 units) and the corner buttons fit any screen.
  float k = userScale() * std::min(screen.x / 1280.0f, screen.y / 720.0f);
  // The cap limits a large user scale: at 1280 × 720 a scale of 3 is cut to min(1.16, 1) = 1, so
  // the card's top is at y = 640, just under the close button's lower edge at 644.
  k = std::max(0.2f, std::min(k, std::min(screen.x / 1100.0f, screen.y / 720.0f)));
  l.unit = k;
  l.screen = {{0, 0}, screen};
  Vec2 mid = l.screen.center();
  l.card = {{mid.x - 500 * k, mid.y - 280 * k}, {mid.x + 500 * k, mid.y + 280 * k}};
  l.picture = {{l.card.min.x + 30 * k, l.card.min.y + 40 * k},
               {l.card.min.x + 590 * k, l.card.min.y + 460 * k}};
  float m = 16 * k;
  l.close = {{screen.x - m - 60 * k, screen.y - m - 60 * k}, {screen.x - m, screen.y - m}};
  l.skip = {{screen.x - m - 170 * k, screen.y - m - 60 * k}, {screen.x - m, screen.y - m}};
  l.ring = {{m, screen.y - m - 72 * k}, {m + 72 * k, screen.y - m}};
  return l;
}

std::vector<ui::Rect> AdScreen::bannerRects() const {
  std::vector<ui::Rect> out;
  for (const auto& [id, strip] : banners_) out.push_back(bannerRect(screenSize(), strip));
  return out;
}

ui::Rect AdScreen::bannerRect(Vec2 screen, const BannerStrip& strip) {
  // Canvas units on the 1280 × 720 reference, as a canvas with match 0.5 lays them out.
  float s = std::sqrt(std::max(1.0f, screen.x) / 1280.0f * (std::max(1.0f, screen.y) / 720.0f)) * userScale();
  // kFullWidth is -1 and must be tested before the clamp, which would turn it into 120. At 1920 ×
  // 1080 with user scale 1, s is 1.5, so a full-width banner of height 50 covers 1092 × 75 pixels.
  float w = strip.size.width == BannerSize::kFullWidth ? 728.0f
                                                       : std::clamp(float(strip.size.width), 120.0f, 728.0f);
  float h = std::clamp(float(strip.size.height), 32.0f, 90.0f);
  w = std::min(w * s, screen.x), h *= s;
  float x = (screen.x - w) * 0.5f;
  if (strip.position == BannerPosition::Bottom) return {{x, 0}, {x + w, h}};
  return {{x, screen.y - h}, {x + w, screen.y}};
}

AdScreen::Control AdScreen::controlAt(Vec2 p) const {
  std::optional<View> v = showing();
  if (!v) return Control::None;
  Layout l = layout(screenSize());
  if (v->closable && l.close.contains(p)) return Control::Close;
  if (v->skippable && l.skip.contains(p)) return Control::Skip;
  return Control::None;
}

bool AdScreen::overBanner(Vec2 p) const {
  Vec2 screen = screenSize();
  return std::any_of(banners_.begin(), banners_.end(),
                     [&](const auto& b) { return bannerRect(screen, b.second).contains(p); });
}

bool AdScreen::take(const input::InputEvent& e) {
  bool mouse = e.kind == Kind::MouseDown || e.kind == Kind::MouseUp || e.kind == Kind::MouseMove;
  PointerKey key{mouse, e.id};
  switch (e.kind) {
    case Kind::MouseDown:
    case Kind::TouchDown: {
      if (!shows_.empty()) {
        // Only the left button and fingers press the ad's buttons.
        Control c = mouse && e.id != 0 ? Control::None : controlAt(e.position);
        // Recorded even for Control::None, so that the pointer's later moves and lift are kept
        // from the game too.
        held_[key] = {true, c, shows_.front().serial};
        return true;
      }
      bool ours = overBanner(e.position);
      held_[key] = {ours, Control::None, 0};
      return ours;
    }
    case Kind::MouseUp:
    case Kind::TouchUp: {
      auto it = held_.find(key);
      if (it == held_.end()) return false;  // went down before the ads were watching: the game's
      Held h = it->second;
      held_.erase(it);
      if (!h.ours) return false;
      // The control is worked out again on release: Skip pressed at 4.9 s and let go at 5.1 s does
      // nothing, as that button has gone. The serial keeps a press begun on one show from ending
      // the next.
      if (h.control != Control::None && !shows_.empty() && shows_.front().serial == h.serial &&
          controlAt(e.position) == h.control)
        press(h.control);
      return true;
    }
    case Kind::MouseMove: {
      bool ours = false, game = false;
      // Several mouse buttons can be down at once; one held by the ads is enough to take the move,
      // even if the game holds another.
      for (const auto& [k, h] : held_)
        if (k.first) (h.ours ? ours : game) = true;
      return ours || (!shows_.empty() && !game);
    }
    case Kind::TouchMove: {
      auto it = held_.find(key);
      return it != held_.end() && it->second.ours;
    }
    case Kind::MouseWheel:
      return !shows_.empty();
    default:
      return false;
  }
}

void AdScreen::press(Control control) {
  const Show& s = shows_.front();
  ShowOutcome o = control == Control::Skip ? ShowOutcome::Skipped
                  : s.ad.rewarded          ? ShowOutcome::Completed
                                           : ShowOutcome::ClosedEarly;
  logInfo("{} (simulated): {} {} {}", s.ad.network, s.ad.kind, s.ad.unitId,
          o == ShowOutcome::Skipped ? "skipped" : "closed");
  // The callback is copied into the closure because s refers to the front element, which pop_front
  // destroys; every read of s has to come before that.
  if (s.finished) queue_.next([finished = s.finished, o] { finished(o); });
  shows_.pop_front();
  if (!shows_.empty()) begin();
}

}  // namespace platform::ads
