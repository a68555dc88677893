#pragma once
// A 2-D affine map (rotation, scale and shear, then translation) from a widget's own frame to
// screen pixels: p' = (a·x + c·y + tx, b·x + d·y + ty).

#include <cmath>

#include "platform/core/Math.h"

namespace platform::ui {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scale(float s) { return {s, 0, 0, s, 0, 0}; }
  /// The x and y axes of `q` projected on the screen plane, scaled by `s`.
  static Affine2 rotateScale(Quat q, Vec3 s) {
    Vec3 x = q * Vec3{s.x, 0, 0};
    Vec3 y = q * Vec3{0, s.y, 0};
    return {x.x, x.y, y.x, y.y, 0, 0};
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// This map after `o` (o first).
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// False when the map flattens the plane (a zero scale); `out` is then untouched.
  bool inverse(Affine2& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float i = 1.0f / det;
    out = {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    return true;
  }
};

}  // namespace platform::ui
