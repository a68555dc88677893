#pragma once
// WAV files: reading PCM (8, 16, 24 or 32-bit integers, or 32-bit floats; any number of
// channels, mixed down to mono) and writing 16-bit mono PCM.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace platform::audio {

class WavFile {
 public:
  /// Mono samples −1 … 1 and the rate of a WAV file; nullopt, with `why`, when it is not one.
  struct Samples {
    int rate = 0;
    std::vector<float> mono;
  };
  static std::optional<Samples> read(const std::filesystem::path& file, std::string& why);
  /// The file as a clip (16-bit); nullopt, with `why`, when it cannot be read.
  static std::optional<SoundClip> readClip(const std::filesystem::path& file, std::string& why);
  /// Writes `clip` as 16-bit mono PCM; false, with `why`, when it cannot.
  static bool write(const std::filesystem::path& file, const SoundClip& clip, std::string& why);
};

}  // namespace platform::audio
