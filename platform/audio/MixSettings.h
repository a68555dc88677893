#pragma once
// The player's volumes in the stored settings: whole percentages 0 … 100 under "Master Volume",
// "Music Volume" and "Effects Volume" (a key never written reads 100; a stored value out of
// range reads clamped). The world applies them to its mix when its settings store is set; the
// options screen changes them.

#include <string_view>

#include "platform/audio/Audio.h"

namespace platform::settings {
class Settings;
}

namespace platform::audio {

struct MixSettings {
  static std::string_view key(Mix mix);
  /// The stored percentage of one gain.
  static int stored(const settings::Settings& store, Mix mix);
  /// Stores `percent` (clamped) and applies it to the mix at once.
  static void store(settings::Settings& store, Audio& audio, Mix mix, int percent);
  /// Applies every stored percentage to the mix.
  static void apply(const settings::Settings& store, Audio& audio);
};

}  // namespace platform::audio
