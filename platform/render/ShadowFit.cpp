#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// Rows of an affine map into a column-major matrix.
Mat4 fromRows(const float rows[3][4]) {
  Mat4 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m.m[c * 4 + r] = rows[r][c];
  m.m[3] = m.m[7] = m.m[11] = 0;
  m.m[15] = 1;
  return m;
}

}  // namespace

bool ShadowFit::mayCast(Vec3 c, float r) const {
  return std::fabs(dot(right, c) - centre.x) <= radius + r &&
         std::fabs(dot(up, c) - centre.y) <= radius + r && dot(forward, c) - centre.z <= after + r;
}

ShadowFit fitShadow(Vec3 eye, Vec3 forward, Vec3 lightForward, float reach, int texels) {
  ShadowFit fit;
  Vec3 f = lightForward.normalized();
  if (f.lengthSquared() < 0.5f) f = {0, -1, 0};
  // Any fixed choice of the map's axes will do, as long as it depends on the light alone.
  Vec3 ref = std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward();
  fit.forward = f;
  fit.right = cross(ref, f).normalized();
  fit.up = cross(f, fit.right);
  reach = std::max(reach, 1.0f);
  texels = std::max(texels, 16);
  // A disc of `radius` round a point 0.4 reach ahead holds everything up to `reach` ahead and
  // a little behind, whichever way the camera turns; seen along the light the disc is no
  // wider, so the square round it holds its shadows too.
  fit.radius = reach * 0.6f;
  fit.texel = 2 * fit.radius / float(texels);
  Vec3 c = eye + forward.normalized() * (reach - fit.radius);
  auto snap = [&](float v) { return std::round(v / fit.texel) * fit.texel; };
  fit.centre = {snap(dot(fit.right, c)), snap(dot(fit.up, c)), dot(f, c)};
  // Everything that receives lies within the radius; casters nearer the light are flattened
  // onto the near side (depth clamp), so the depth range stays short and precise.
  fit.before = fit.radius + 2;
  fit.after = fit.radius;
  fit.depthRange = fit.before + fit.after;
  float mid = (fit.after - fit.before) * 0.5f, half = fit.depthRange * 0.5f, R = fit.radius;
  const Vec3 r = fit.right, u = fit.up;
  const float clip[3][4] = {{r.x / R, r.y / R, r.z / R, -fit.centre.x / R},
                            {u.x / R, u.y / R, u.z / R, -fit.centre.y / R},
                            {f.x / half, f.y / half, f.z / half, -(fit.centre.z + mid) / half}};
  float map[3][4];
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 4; ++k) map[i][k] = clip[i][k] * 0.5f;
    map[i][3] += 0.5f;
  }
  fit.toClip = fromRows(clip);
  fit.toMap = fromRows(map);
  return fit;
}

}  // namespace platform::render
