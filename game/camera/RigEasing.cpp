#include "game/camera/RigEasing.h"

#include <algorithm>
#include <cmath>

#include "game/camera/CameraAngles.h"

namespace game::camera {

using platform::Quat;
using platform::Vec3;

Vec3 slerpVectors(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  // Doubles: camera positions are tens of metres from the origin and a frame's step is a few
  // centimetres, an angle that a float's cosine can barely tell from zero.
  double la = a.length(), lb = b.length();
  if (la < 1e-6 || lb < 1e-6) return platform::lerp(a, b, t);
  double ua[3] = {a.x / la, a.y / la, a.z / la}, ub[3] = {b.x / lb, b.y / lb, b.z / lb};
  double c = std::clamp(ua[0] * ub[0] + ua[1] * ub[1] + ua[2] * ub[2], -1.0, 1.0);
  double theta = std::acos(c);
  if (theta < 1e-9) return platform::lerp(a, b, t);
  double len = la + (lb - la) * t;
  Vec3 dir;
  if (theta > platform::kPi - 1e-6) {
    // Opposite directions: any great circle will do; turn about an axis square to `a`.
    Vec3 u{static_cast<float>(ua[0]), static_cast<float>(ua[1]), static_cast<float>(ua[2])};
    Vec3 axis = platform::cross(u, std::fabs(u.x) < 0.9f ? Vec3::right() : Vec3::up()).normalized();
    dir = Quat::angleAxis(static_cast<float>(theta * t) * platform::kRadToDeg, axis) * u;
  } else {
    double s = std::sin(theta), wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    dir = Vec3{static_cast<float>(ua[0] * wa + ub[0] * wb), static_cast<float>(ua[1] * wa + ub[1] * wb),
               static_cast<float>(ua[2] * wa + ub[2] * wb)};
  }
  return dir.normalized() * static_cast<float>(len);
}

Quat lerpRotation(Quat a, Quat b, float t) {
  t = clamp01(t);
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return r.normalized();
}

}  // namespace game::camera
