#pragma once
// Pixels in memory: 8-bit RGBA, rows from the top of the picture down (as image files store
// them), `width` × `height` × 4 bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::render {

struct Picture {
  int width = 0;
  int height = 0;
  /// RGBA bytes, top row first.
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  /// A picture of `w` × `h` filled with one colour (bytes 0 … 255).
  static Picture filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Picture p{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (size_t i = 0; i < p.rgba.size(); i += 4)
      p.rgba[i] = r, p.rgba[i + 1] = g, p.rgba[i + 2] = b, p.rgba[i + 3] = a;
    return p;
  }
  /// Pointer to pixel (x, y), y counted from the top.
  uint8_t* at(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
  const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

}  // namespace platform::render
