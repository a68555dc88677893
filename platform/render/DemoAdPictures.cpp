/*
 * Paints three small pictures from formulas rather than image files. paint() walks the pixels,
 * asks a colour function at 16 points in each and averages the answers. The colour functions work
 * like layers of paint: they start from a background, and later tests overwrite earlier ones, so
 * the order of their lines decides what lies in front. Nothing is kept between calls, so a picture
 * comes out the same every time.
 */
#include "platform/render/DemoAdPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace platform::render {

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba mix(Rgba a, Rgba b, float t) {
  // Clamped, so a gradient holds its end colour past either end.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool inCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A heart of width about 2·`s` centred on (cx, cy), y down.
bool inHeart(float x, float y, float cx, float cy, float s) {
  // Moves the point into the heart curve's own units, with v flipped because the curve's lobes
  // point up and the picture's y runs down. The centre gives u = 0, v = 0.15, so k is about -0.98
  // and the test below holds.
  float u = (x - cx) / s, v = -(y - cy) / s * 1.1f + 0.15f;
  float k = u * u + v * v - 1;
  return k * k * k - u * u * v * v * v <= 0;
}

bool inRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  // The nearest point of the box shrunk by r: a point within that inner box has distance 0, and
  // near a corner the test becomes a circle of radius r.
  float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Paints `w` × `h` pixels from a colour at picture coordinates (x right, y down, in pixels),
// 4 × 4 samples a pixel so that the shapes' edges are smooth.
Picture paint(int w, int h, const std::function<Rgba(float, float)>& at) {
  Picture p = Picture::filled(w, h, 0, 0, 0, 0);
  constexpr int kSamples = 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          Rgba c = at(float(x) + (float(sx) + 0.5f) / kSamples, float(y) + (float(sy) + 0.5f) / kSamples);
          // Colours are weighted by alpha, so see-through samples do not tint an edge. With 8
          // opaque rose samples and 8 clear ones the colour stays pure rose and alpha is 8 / 16,
          // stored as 128.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      uint8_t* q = p.at(x, y);
      float n = kSamples * kSamples;
      auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      // A pixel with no coverage keeps the zeros it was filled with, which also avoids dividing by
      // 0.
      if (a > 0) q[0] = byte(r / a), q[1] = byte(g / a), q[2] = byte(b / a);
      q[3] = byte(a / n);
    }
  }
  return p;
}

Rgba countryRoad(float px, float py) {
  // Units: the picture is 4 wide and 3 high.
  float x = px / 128.0f, y = py / 128.0f;
  const Rgba white{0.98f, 0.98f, 0.99f, 1}, rose{0.92f, 0.45f, 0.58f, 1};
  Rgba c = mix({0.52f, 0.72f, 0.95f, 1}, {1.0f, 0.86f, 0.88f, 1}, y / 1.9f);
  if (inCircle(x, y, 3.1f, 0.75f, 0.42f)) c = mix(c, {1, 0.97f, 0.8f, 1}, 0.5f);
  if (inCircle(x, y, 3.1f, 0.75f, 0.32f)) c = {1, 0.93f, 0.62f, 1};
  // Two clouds of three circles each, cut flat underneath: at y = 0.7 for the left one and at 1.13
  // for the right one, told apart by cx > 2.
  for (auto [cx, cy, r] : {std::array<float, 3>{0.75f, 0.62f, 0.2f},
                           {1.0f, 0.55f, 0.27f},
                           {1.28f, 0.63f, 0.2f},
                           {2.1f, 1.05f, 0.14f},
                           {2.3f, 1.0f, 0.19f},
                           {2.5f, 1.06f, 0.13f}})
    if (inCircle(x, y, cx, cy, r) && y < 0.7f + (cx > 2 ? 0.43f : 0)) c = {1, 1, 1, 1};
  if (inHeart(x, y, 1.75f, 0.5f, 0.14f)) c = rose;
  // The far hill comes before the near one, which then covers its lower part.
  if (y > 1.72f + 0.13f * std::sin(x * 2.1f + 0.4f)) c = {0.6f, 0.8f, 0.56f, 1};
  if (y > 2.0f + 0.1f * std::sin(x * 1.4f + 2.0f)) c = {0.42f, 0.68f, 0.42f, 1};
  if (inBox(x, y, -1, 2.42f, 5, 2.88f)) {
    c = {0.4f, 0.4f, 0.44f, 1};
    // The dashes repeat every 1 / 2.5 = 0.4 units and fill half of that, about 26 pixels painted
    // and 26 bare.
    if (inBox(x, y, -1, 2.63f, 5, 2.67f) && std::fmod(x * 2.5f, 1.0f) < 0.5f) c = {0.95f, 0.95f, 0.9f, 1};
  }
  // The limousine: a long body, a cabin with three windows, two wheels, a rose bow.
  if (inRoundedBox(x, y, 0.85f, 2.12f, 3.05f, 2.5f, 0.09f)) c = white;
  if (inRoundedBox(x, y, 1.3f, 1.93f, 2.55f, 2.2f, 0.08f)) c = white;
  for (float wx : {1.38f, 1.82f, 2.26f})
    if (inBox(x, y, wx, 1.99f, wx + 0.36f, 2.14f)) c = {0.3f, 0.42f, 0.58f, 1};
  if (inBox(x, y, 0.88f, 2.3f, 3.02f, 2.33f)) c = {0.75f, 0.76f, 0.8f, 1};
  if (inBox(x, y, 2.94f, 2.2f, 3.04f, 2.28f)) c = {1, 0.95f, 0.6f, 1};
  for (float wx : {1.3f, 2.62f}) {
    if (inCircle(x, y, wx, 2.5f, 0.14f)) c = {0.14f, 0.14f, 0.16f, 1};
    if (inCircle(x, y, wx, 2.5f, 0.06f)) c = {0.78f, 0.78f, 0.8f, 1};
  }
  if (inCircle(x, y, 2.78f, 2.16f, 0.05f) || inCircle(x, y, 2.9f, 2.16f, 0.05f)) c = rose;
  return c;
}

Rgba heartIcon(float x, float y) {
  if (!inRoundedBox(x, y, 2, 2, 126, 126, 26)) return {1, 1, 1, 0};
  Rgba c = mix({0.9f, 0.38f, 0.52f, 1}, {0.99f, 0.76f, 0.36f, 1}, (x + y) / 256.0f);
  if (inHeart(x, y, 64, 66, 34)) c = {1, 1, 1, 1};
  return c;
}

Rgba adChoices(float x, float y) {
  if (!inRoundedBox(x, y, 2, 2, 62, 62, 12)) return {1, 1, 1, 0};
  // A right-pointing triangle with rounded-off sharpness from its inset.
  float u = x - 20, v = y - 32;
  // The half-height shrinks evenly from 17 at the left edge to 0 at the tip: halfway, at u = 14,
  // it is 8.5.
  bool tri = u >= 0 && u <= 28 && std::fabs(v) <= 17 * (1 - u / 28.0f);
  return tri ? Rgba{0.16f, 0.55f, 0.9f, 1} : Rgba{1, 1, 1, 0.92f};
}

}  // namespace

// At 128 pixels a unit this size gives the 4 × 3 units countryRoad is laid out in; another size
// would crop the scene or show more of it, not scale it.
Picture DemoAdPictures::picture() { return paint(512, 384, countryRoad); }

Picture DemoAdPictures::icon() { return paint(128, 128, heartIcon); }

Picture DemoAdPictures::choices() { return paint(64, 64, adChoices); }

}  // namespace platform::render
