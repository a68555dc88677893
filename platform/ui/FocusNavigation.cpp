#include "platform/ui/FocusNavigation.h"

#include <cmath>

namespace platform::ui {

namespace {
// tan 70°: how far sideways a widget may be per pixel ahead and still count as "that way".
constexpr float kConeSlope = 2.7475f;
// A sideways pixel costs this many pixels ahead.
constexpr float kSidePenalty = 3;
// Less than this ahead is beside, not ahead (centres a hair apart in one row or column).
constexpr float kMinAhead = 0.5f;
// Centres within this many pixels up or down are one row.
constexpr float kRowSlack = 1;
}  // namespace

std::optional<size_t> FocusNavigation::neighbour(Vec2 from, Vec2 direction, std::span<const Vec2> centres) {
  float len = direction.length();
  if (!(len > 0)) return std::nullopt;
  Vec2 d = direction * (1 / len);
  std::optional<size_t> best;
  float bestScore = 0;
  for (size_t i = 0; i < centres.size(); ++i) {
    Vec2 v = centres[i] - from;
    float ahead = v.x * d.x + v.y * d.y;
    float side = std::fabs(v.x * d.y - v.y * d.x);
    if (ahead < kMinAhead || side > ahead * kConeSlope) continue;
    float score = ahead + kSidePenalty * side;
    if (!best || score < bestScore) best = i, bestScore = score;
  }
  return best;
}

std::optional<size_t> FocusNavigation::nearest(Vec2 where, std::span<const Vec2> centres) {
  std::optional<size_t> best;
  float bestDistance = 0;
  for (size_t i = 0; i < centres.size(); ++i) {
    float dist = (centres[i] - where).length();
    if (!best || dist < bestDistance) best = i, bestDistance = dist;
  }
  return best;
}

std::optional<size_t> FocusNavigation::first(std::span<const Vec2> centres) {
  std::optional<size_t> best;
  for (size_t i = 0; i < centres.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    Vec2 c = centres[i], b = centres[*best];
    bool higher = c.y > b.y + kRowSlack;
    bool sameRowFurtherLeft = std::fabs(c.y - b.y) <= kRowSlack && c.x < b.x;
    if (higher || sameRowFurtherLeft) best = i;
  }
  return best;
}

}  // namespace platform::ui
