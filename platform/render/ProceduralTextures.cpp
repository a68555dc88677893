/*
 * Paints each built-in texture pixel by pixel from its name. make() picks a small painter
 * function, paint() runs it over a square picture, and the painters draw on shared helpers: an
 * integer hash, tiling noise built from it, and soft-edged discs. Nothing here depends on time or
 * on a running random state, so a painted name gives the same pixels at each call.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/DemoAdPictures.h"

namespace platform::render {

namespace {

// Unsigned arithmetic wraps round, so negative coordinates and large products are well defined.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float lattice(int x, int y, int period, uint32_t seed) {
  // In C++ -1 % 16 is -1, so the period is added and the remainder taken again, giving 15. Cell 16
  // likewise becomes cell 0, which makes the right edge of a tile meet its left.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return static_cast<float>(hash(x, y, seed) & 0xffff) / 65535.0f;
}

// Value noise that repeats every `period` cells; u, v in cells.
float noise(float u, float v, int period, uint32_t seed) {
  int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
  float fx = u - float(x), fy = v - float(y);
  // Smoothstep: the slope is zero at both ends of a cell, so no creases show along the lattice
  // lines.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(x, y, period, seed), b = lattice(x + 1, y, period, seed);
  float c = lattice(x, y + 1, period, seed), d = lattice(x + 1, y + 1, period, seed);
  return platform::lerp(platform::lerp(a, b, fx), platform::lerp(c, d, fx), fy);
}

// Octaves of noise over a square of `size` pixels, 0 … 1, tiling.
float fractal(int px, int py, int size, int baseCells, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, total = 0;
  int cells = baseCells;
  for (int o = 0; o < octaves; ++o) {
    // Each octave uses its own cell count as its period, so the sum tiles as long as each octave
    // does. Starting from 16 cells, four octaves have 16, 32, 64 and 128.
    sum += amp * noise(float(px) * float(cells) / float(size), float(py) * float(cells) / float(size), cells,
                       seed + uint32_t(o));
    total += amp;
    amp *= 0.5f;
    cells *= 2;
  }
  // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that brings the range
  // back to 0 … 1.
  return sum / total;
}

// Adding a half rounds to the nearest byte: 0.5 becomes 128, and 1 stays 255 because the cast cuts
// 255.5.
uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void put(Picture& p, int x, int y, float r, float g, float b, float a = 1) {
  uint8_t* q = p.at(x, y);
  q[0] = byte(r), q[1] = byte(g), q[2] = byte(b), q[3] = byte(a);
}

template <typename F>
Picture paint(int size, F f) {
  Picture p = Picture::filled(size, size, 255, 255, 255, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) f(p, x, y);
  return p;
}

float asphaltGrey(int x, int y, int size) {
  float grain = fractal(x, y, size, 16, 4, 7);
  // About one pixel in 97 gets a light speck. The grain alone keeps the grey between 0.23 and
  // 0.37.
  float speck = (hash(x, y, 99) % 97 == 0) ? 0.12f : 0.0f;
  return 0.30f + 0.14f * (grain - 0.5f) + speck;
}

// Coverage of a soft-edged disc: 1 inside `r`, fading over `edge` (all in pixels).
float disc(float d, float r, float edge) { return std::clamp((r - d) / edge + 0.5f, 0.0f, 1.0f); }

}  // namespace

const std::vector<std::string_view>& ProceduralTextures::names() {
  // This list is separate from the tests in make(), so a new texture must be added in both places.
  static const std::vector<std::string_view> n = {
      "white", "asphalt", "lane-markings", "grass",           "windows",      "stripes",        "checker",
      "smoke", "circle",  "ring",          "demo-ad-picture", "demo-ad-icon", "demo-ad-choices"};
  return n;
}

std::optional<Picture> ProceduralTextures::make(std::string_view name) {
  if (name == "white") return Picture::filled(4, 4, 255, 255, 255);
  if (name == "demo-ad-picture") return DemoAdPictures::picture();
  if (name == "demo-ad-icon") return DemoAdPictures::icon();
  if (name == "demo-ad-choices") return DemoAdPictures::choices();
  if (name == "asphalt")
    return paint(256, [](Picture& p, int x, int y) {
      float g = asphaltGrey(x, y, 256);
      put(p, x, y, g, g, g * 1.02f);
    });
  if (name == "lane-markings")
    return paint(256, [](Picture& p, int x, int y) {
      float g = asphaltGrey(x, y, 256);
      float r = g, gg = g, b = g * 1.02f;
      // Edge lines near both sides, a dashed centre line (dashes half the repeat long).
      bool edge = (x >= 10 && x < 18) || (x >= 238 && x < 246);
      // y counts from the top, so the upper half of the picture holds the dash and the lower half
      // the gap.
      bool centre = x >= 124 && x < 132 && y < 128;
      if (edge || centre) {
        // Worn paint varies between 85 % and 100 % of 0.93, so the lines are not flat white.
        float wear = 0.85f + 0.15f * fractal(x, y, 256, 32, 2, 3);
        r = gg = b = 0.93f * wear;
      }
      put(p, x, y, r, gg, b);
    });
  if (name == "grass")
    return paint(256, [](Picture& p, int x, int y) {
      float n = fractal(x, y, 256, 8, 5, 21);
      // Dividing y by 3 gives three rows in a column the same value, which draws short upright
      // blades.
      float blade = static_cast<float>(hash(x, y / 3, 5) & 0xff) / 255.0f;
      float v = 0.75f + 0.35f * (n - 0.5f) + 0.12f * (blade - 0.5f);
      put(p, x, y, 0.32f * v, 0.62f * v, 0.24f * v);
    });
  if (name == "windows")
    return paint(256, [](Picture& p, int x, int y) {
      // 4 × 4 windows of 64-pixel cells: a frame, glass with a soft sky reflection.
      int cx = x % 64, cy = y % 64;
      // The frame's rectangle contains the glass, so glass must be tested first; what remains of
      // the frame is a border 3 pixels wide.
      bool glass = cx >= 14 && cx < 50 && cy >= 12 && cy < 52;
      bool frame = cx >= 11 && cx < 53 && cy >= 9 && cy < 55;
      float wall = 0.9f + 0.05f * (fractal(x, y, 256, 16, 3, 41) - 0.5f);
      if (glass) {
        // Brighter towards the top of the pane: about 0.83 at cy = 12 and 0.62 at cy = 51.
        float sky = 0.55f + 0.35f * float(64 - cy) / 64.0f;
        bool mullion = cx >= 31 && cx < 33;
        if (mullion)
          put(p, x, y, 0.85f, 0.85f, 0.85f);
        else
          put(p, x, y, 0.35f * sky, 0.5f * sky, 0.68f * sky);
      } else if (frame) {
        put(p, x, y, 0.97f, 0.97f, 0.97f);
      } else {
        put(p, x, y, wall, wall * 0.97f, wall * 0.93f);
      }
    });
  if (name == "stripes")
    return paint(128, [](Picture& p, int x, int y) {
      // Bands are 32 pixels wide and repeat every 64; as 64 divides the picture's 128, they run on
      // across its edges.
      int d = (x + y) % 64;
      float a = d < 32 ? 1.0f : 0.15f;
      put(p, x, y, 1, 1, 1, a);
    });
  if (name == "checker")
    return paint(128, [](Picture& p, int x, int y) {
      // 128 / 16 is 8 squares a side, an even number, so the colours still alternate where the
      // tile repeats.
      float v = ((x / 16 + y / 16) % 2) ? 0.08f : 0.95f;
      put(p, x, y, v, v, v);
    });
  if (name == "smoke")
    return paint(64, [](Picture& p, int x, int y) {
      float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
      float d = std::sqrt(dx * dx + dy * dy) / 32.0f;
      float n = fractal(x, y, 64, 4, 3, 77);
      float a = std::clamp(1 - d, 0.0f, 1.0f);
      // Squaring softens the rim, and the noise scales the result by 0.4 … 1. In the corners d is
      // about 1.39, which the clamp has already made fully clear.
      a = a * a * (0.7f + 0.6f * (n - 0.5f));
      put(p, x, y, 1, 1, 1, a);
    });
  if (name == "circle")
    return paint(128, [](Picture& p, int x, int y) {
      float dx = float(x) - 63.5f, dy = float(y) - 63.5f;
      // Coverage is half at 62 pixels and zero from 62.75, just inside the picture's edge, so the
      // rim is not cut off.
      put(p, x, y, 1, 1, 1, disc(std::sqrt(dx * dx + dy * dy), 62, 1.5f));
    });
  if (name == "ring")
    return paint(128, [](Picture& p, int x, int y) {
      float dx = float(x) - 63.5f, dy = float(y) - 63.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      // The outer disc with the inner one taken out: full at d = 54, half at 46 and at 62.
      put(p, x, y, 1, 1, 1, disc(d, 62, 1.5f) * (1 - disc(d, 46, 1.5f)));
    });
  return std::nullopt;
}

}  // namespace platform::render
