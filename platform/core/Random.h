#pragma once
// The world's one seeded random generator. Its mapping from raw bits to ranges is our own, so a
// seed gives the same numbers on every standard library.

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void reseed(uint64_t seed) { engine_.seed(seed); }
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int rangeInt(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float rangeFloat(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float value();
  /// Uniform point inside the unit sphere.
  Vec3 insideUnitSphere();

 private:
  uint64_t next64();
  std::mt19937_64 engine_;
};

}  // namespace platform
