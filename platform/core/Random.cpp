/*
 * Every result draws on the one engine through next64, so adding or dropping a call shifts all
 * later numbers for a seed.
 */
#include "platform/core/Random.h"

namespace platform {

uint64_t Random::next64() { return engine_(); }

int Random::rangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the full int range would overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  // For span 10, the top 6 raw values are redrawn.
  do {
    r = next64();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 bits of mantissa, closed at both ends.
  return static_cast<float>(next64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{rangeFloat(-1, 1), rangeFloat(-1, 1), rangeFloat(-1, 1)};
    // Points in the cube's corners are redrawn, so the number of draws varies.
    if (p.lengthSquared() <= 1.0f) return p;
  }
}

}  // namespace platform
