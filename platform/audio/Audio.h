#pragma once
// Skeleton: the sound model (to be completed).

namespace platform::audio {

class Audio {
 public:
  Audio() = default;
};

}  // namespace platform::audio
