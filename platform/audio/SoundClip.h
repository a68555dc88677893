#pragma once
// Sound in memory: 16-bit mono samples at a sample rate.

#include <cstdint>
#include <vector>

namespace platform::audio {

struct SoundClip {
  /// Samples per second.
  int rate = 44100;
  std::vector<int16_t> samples;
  /// Made to repeat without a seam (its end runs into its start).
  bool seamless = false;

  /// Length in seconds.
  float seconds() const { return rate > 0 ? float(samples.size()) / float(rate) : 0.0f; }
};

}  // namespace platform::audio
