/*
 * Paints the current state of an AdScreen and keeps none of its own besides the pointer to it.
 * Each draw recomputes the rectangles from the canvas size, using the same static functions that
 * AdScreen uses for hit testing, then paints back to front, so the order of the calls decides what
 * covers what. Banner parts scale with the strip's height, full-screen parts with the layout unit.
 */
#include "platform/ads/AdScreenPainter.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/ads/AdScreen.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/RenderAssets.h"

namespace platform::ads {

using render::CanvasRenderer;
using render::RenderAssets;
using ui::Rect;
using ui::TextAnchor;

namespace {

const Color kPaper{0.99f, 0.98f, 0.97f, 1};
const Color kInk{0.2f, 0.18f, 0.2f, 1};
const Color kGrey{0.45f, 0.43f, 0.46f, 1};
const Color kRose{0.85f, 0.33f, 0.45f, 1};
const Color kBadge{1.0f, 0.8f, 0.25f, 1};
const Color kGold{1.0f, 0.78f, 0.3f, 1};

// The demonstration advertiser's texts.
constexpr const char* kHeadline = "Grand Wedding Limousines";
constexpr const char* kBody =
    "Arrive in style: white stretch limousines with ribbons, a chauffeur and chilled champagne.";
constexpr const char* kAdvertiser = "Limo Demo Ads";

// A rectangle inside `r` by fractions of its size (0 … 1 from its bottom-left corner).
Rect part(const Rect& r, float x0, float y0, float x1, float y1) {
  // Fractions count upwards, since the origin is bottom left: (0, 0.45, 1, 1) is the upper 55 % of
  // r, used for the headline, and (0, 0, 1, 0.45) is the rest below it.
  float w = r.width(), h = r.height();
  return {{r.min.x + x0 * w, r.min.y + y0 * h}, {r.min.x + x1 * w, r.min.y + y1 * h}};
}

// Nothing stops the sides from crossing, so d must stay below half of the shorter side.
Rect inset(const Rect& r, float d) { return {{r.min.x + d, r.min.y + d}, {r.max.x - d, r.max.y - d}}; }

std::string kindLabel(const FullScreenAd& ad) {
  if (ad.kind == "interstitial") return "Interstitial";
  if (ad.kind == "rewarded") return "Rewarded video";
  if (ad.kind == "video") return "Video";
  // A kind without a label of its own is shown as it was given.
  return ad.kind;
}

void banner(CanvasRenderer& c, RenderAssets& a, const Rect& r, const BannerStrip& strip) {
  float h = r.height(), pad = h * 0.1f;
  // A translucent shade, 2 pixels out at the sides and 4 below; it has to come before the paper,
  // which covers all but that rim.
  c.drawRect({{r.min.x - 2, r.min.y - 4}, {r.max.x + 2, r.max.y}}, {0, 0, 0, 0.25f});
  c.drawRect(r, kPaper);
  // Four per cent of the height, but at least 2 pixels so that it stays visible: a strip 75 high
  // gets 3, one 32 high gets 2 instead of 1.28.
  c.drawRect({r.min, {r.max.x, r.min.y + std::max(2.0f, h * 0.04f)}}, kRose);
  Rect icon{{r.min.x + pad, r.min.y + pad}, {r.min.x + h - pad, r.max.y - pad}};
  c.drawRect(icon, {1, 1, 1, 1}, &a.texture("demo-ad-icon"));
  // Sized from the height alone: a strip 50 high gets a button 75 × 22, set 5 in from the right
  // edge. The text takes what is left between the icon and this button.
  Rect cta{{r.max.x - pad - h * 1.5f, r.min.y + h * 0.28f}, {r.max.x - pad, r.max.y - h * 0.28f}};
  c.drawRect(cta, kRose);
  c.drawText(cta, "Open", h * 0.2f, {1, 1, 1, 1}, TextAnchor::MiddleCenter, "Bold");
  Rect text{{icon.max.x + pad * 1.5f, r.min.y + pad}, {cta.min.x - pad, r.max.y - pad}};
  c.drawText(part(text, 0, 0.45f, 1, 1), kHeadline, h * 0.28f, kInk, TextAnchor::MiddleLeft, "Bold");
  c.drawText(part(text, 0, 0, 1, 0.45f), fmt::format("Demo ad \u00b7 {} banner", strip.network), h * 0.18f,
             kGrey, TextAnchor::MiddleLeft);
  // The "Ad" mark in the corner, as banners carry.
  Rect mark{{r.min.x, r.max.y - h * 0.24f}, {r.min.x + h * 0.36f, r.max.y}};
  // Drawn after the icon because the two overlap: at height 50 the mark is 18 × 12 in the corner,
  // while the icon starts only 5 in from each edge.
  c.drawRect(mark, kBadge);
  c.drawText(mark, "Ad", h * 0.16f, kInk, TextAnchor::MiddleCenter, "Bold");
}

void fullScreen(CanvasRenderer& c, RenderAssets& a, const AdScreen::Layout& l, const AdScreen::View& v) {
  float k = l.unit;
  c.drawRect(l.screen, {0.09f, 0.09f, 0.11f, 1});
  c.drawRect(l.card, kPaper);
  c.drawRect(l.picture, {1, 1, 1, 1}, &a.texture("demo-ad-picture"));
  Rect card = l.card;
  auto at = [&](float x0, float y0, float x1, float y1) {  // card units: 1000 × 560
    return Rect{{card.min.x + x0 * k, card.min.y + y0 * k}, {card.min.x + x1 * k, card.min.y + y1 * k}};
  };
  // Card units count from the card's bottom-left corner. The picture ends at x = 590 and y = 460,
  // so the header row starts at 482 and the text column at 620 to stay clear of it.
  Rect badge = at(30, 482, 160, 530);
  c.drawRect(badge, kBadge);
  c.drawText(badge, "Demo ad", 22 * k, kInk, TextAnchor::MiddleCenter, "Bold");
  c.drawText(at(180, 482, 970, 530), fmt::format("{} \u00b7 {}", v.ad.network, kindLabel(v.ad)), 24 * k,
             kGrey, TextAnchor::MiddleLeft);
  c.drawText(at(620, 360, 970, 460), kHeadline, 34 * k, kInk, TextAnchor::UpperLeft, "Bold");
  c.drawText(at(620, 200, 970, 350), kBody, 22 * k, kGrey, TextAnchor::UpperLeft);
  c.drawText(at(620, 150, 970, 190), kAdvertiser, 18 * k, kGrey, TextAnchor::MiddleLeft);
  Rect cta = at(620, 60, 880, 124);
  c.drawRect(cta, kRose);
  c.drawText(cta, "Learn more", 26 * k, {1, 1, 1, 1}, TextAnchor::MiddleCenter, "Bold");
  c.drawText(at(620, 14, 990, 44), "unit " + v.ad.unitId, 14 * k, {0.6f, 0.58f, 0.6f, 1},
             TextAnchor::MiddleLeft);

  const render::GpuTexture& ring = a.texture("ring");
  const render::GpuTexture& disc = a.texture("circle");
  if (v.ad.rewarded) {
    c.drawRect(l.ring, {1, 1, 1, 0.2f}, &ring);
    // Same rectangle as the faint ring beneath, so the gold part grows over it as progress goes
    // from 0 to 1.
    c.drawRect(l.ring, kGold, &ring, v.progress);
    std::string mid = v.secondsLeft > 0 ? std::to_string(v.secondsLeft) : "\u2605";
    c.drawText(l.ring, mid, 30 * k, {1, 1, 1, 1}, TextAnchor::MiddleCenter, "Bold");
    Rect label{{l.ring.max.x + 14 * k, l.ring.min.y}, {l.ring.max.x + 500 * k, l.ring.max.y}};
    std::string says = v.secondsLeft > 0 ? fmt::format("Reward in {} s", v.secondsLeft) : "Reward earned";
    c.drawText(label, says, 24 * k, {1, 1, 1, 0.9f}, TextAnchor::MiddleLeft);
  }
  if (v.skippable) {
    c.drawRect(l.skip, {1, 1, 1, 0.16f});
    // Covers all but a 2-pixel rim of the lighter rectangle, which leaves an outline around the
    // button.
    c.drawRect(inset(l.skip, 2), {0.09f, 0.09f, 0.11f, 0.85f});
    c.drawText(l.skip, "Skip \u2192", 24 * k, {1, 1, 1, 1}, TextAnchor::MiddleCenter, "Bold");
  }
  if (v.closable) {
    c.drawRect(l.close, {1, 1, 1, 0.95f}, &disc);
    c.drawText(l.close, "\u00d7", 44 * k, kInk, TextAnchor::MiddleCenter, "Bold");
  } else if (!v.ad.rewarded) {
    // The close button is on its way.
    Rect r = inset(l.close, 12 * k);
    c.drawRect(r, {1, 1, 1, 0.2f}, &ring);
    c.drawRect(r, {1, 1, 1, 0.8f}, &ring, v.progress);
  }
}

}  // namespace

void AdScreenPainter::draw(CanvasRenderer& canvas, RenderAssets& assets, int width, int height) {
  // Presses are tested against the input system's screen size, so buttons are pressed where they
  // are drawn only while width and height equal that size.
  Vec2 screen{float(width), float(height)};
  for (const auto& [id, strip] : screen_->banners())
    banner(canvas, assets, AdScreen::bannerRect(screen, strip), strip);
  // Comes after the banners so that the opaque backdrop hides them; the view is a copy taken once,
  // so all parts of this frame show the same moment.
  if (auto v = screen_->showing()) fullScreen(canvas, assets, AdScreen::layout(screen), *v);
}

}  // namespace platform::ads
