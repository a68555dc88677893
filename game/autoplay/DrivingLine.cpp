#include "game/autoplay/DrivingLine.h"

#include <algorithm>
#include <cmath>

namespace game::autoplay {

namespace {
using platform::Vec3;

constexpr float kStraight = 4;    // a turn under this many degrees is no corner
constexpr float kShortLeg = 8;    // a leg this short between two turns is one corner
constexpr float kSharpTurn = 60;  // degrees: a junction's turn, not a bend of the road
constexpr float kDegrees = 57.2957795f;

Vec3 dir(Vec3 a, Vec3 b) { return (b - a).normalized(); }

float turnBetween(Vec3 a, Vec3 b) { return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f)) * kDegrees; }

// Where the line through `a` along `da` meets the line through `b` along `db`, if they cross
// ahead of `a` and behind `b`.
bool meet(Vec3 a, Vec3 da, Vec3 b, Vec3 db, Vec3& at) {
  float den = da.x * db.z - da.z * db.x;
  if (std::abs(den) < 1e-3f) return false;
  Vec3 d = b - a;
  float t = (d.x * db.z - d.z * db.x) / den;
  float u = (d.x * da.z - d.z * da.x) / den;
  if (t < 0 || u > 0) return false;
  at = a + da * t;
  return true;
}
}  // namespace

std::vector<Vec3> drivingLine(Vec3 from, const std::vector<Vec3>& points, float radius, float step,
                              float rightInset) {
  std::vector<Vec3> line{from};
  for (Vec3 p : points)
    if (distance(line.back(), p) > 0.5f) line.push_back(p);
  if (line.size() < 3) return {line.begin() + 1, line.end()};

  // Straights: drop points that do not turn the way.
  for (size_t i = 1; i + 1 < line.size();) {
    if (turnBetween(dir(line[i - 1], line[i]), dir(line[i], line[i + 1])) < kStraight)
      line.erase(line.begin() + static_cast<long>(i));
    else
      ++i;
  }
  // A short leg between two turns (a junction's decider and the exit's first node): one corner
  // where the lanes in and out cross.
  for (size_t i = 1; i + 2 < line.size();) {
    Vec3 a = line[i], b = line[i + 1], crossing;
    if (distance(a, b) < kShortLeg && meet(a, dir(line[i - 1], a), b, dir(b, line[i + 2]), crossing) &&
        distance(crossing, a) < 2 * kShortLeg && distance(crossing, b) < 2 * kShortLeg) {
      line[i] = crossing;
      line.erase(line.begin() + static_cast<long>(i) + 1);
    } else {
      ++i;
    }
  }
  // Sharp right turns hug the kerb: a long car turning right from the middle of its lane runs
  // wide as it comes out, over the middle of the road it turns into, where the cars waiting
  // at that road's stop line stand.
  for (size_t i = 1; rightInset > 0 && i + 1 < line.size(); ++i) {
    Vec3 in = dir(line[i - 1], line[i]), outDir = dir(line[i], line[i + 1]);
    bool right = (in.z * outDir.x - in.x * outDir.z) > 0;
    if (right && turnBetween(in, outDir) > kSharpTurn)
      line[i] = line[i] + (Vec3{in.z, 0, -in.x} + Vec3{outDir.z, 0, -outDir.x}) * rightInset;
  }
  // Arcs at the corners, as wide as the legs allow (half of each, so neighbours do not overlap).
  std::vector<Vec3> out;
  float used = 0;  // of the leg into this corner, by the previous corner's arc
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    Vec3 in = dir(line[i - 1], line[i]), outDir = dir(line[i], line[i + 1]);
    float turn = turnBetween(in, outDir) / kDegrees;
    float half = std::tan(turn / 2);
    float room = std::min(distance(line[i - 1], line[i]) - used,
                          distance(line[i], line[i + 1]) * (i + 2 == line.size() ? 1.0f : 0.5f));
    float r = std::min(radius, room / std::max(half, 1e-3f));
    float tangent = r * half;
    used = tangent;
    Vec3 start = line[i] - in * tangent;
    // The arc's centre is on the inside of the turn, r from its start.
    float side = (in.z * outDir.x - in.x * outDir.z) > 0 ? 1.0f : -1.0f;  // + turns right
    Vec3 rightOfIn{in.z, 0, -in.x};
    Vec3 centre = start + rightOfIn * (side * r);
    int pieces = std::max(1, static_cast<int>(std::ceil(r * turn / step)));
    for (int k = 0; k <= pieces; ++k) {
      float a = turn * static_cast<float>(k) / static_cast<float>(pieces) * side;
      // Rotating the start about the centre by a (left-handed: positive turns right).
      Vec3 rel = start - centre;
      float c = std::cos(a), s = std::sin(a);
      out.push_back(centre + Vec3{rel.x * c + rel.z * s, 0, -rel.x * s + rel.z * c});
    }
  }
  out.push_back(line.back());
  return out;
}

}  // namespace game::autoplay
