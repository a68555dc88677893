/*
 * Moves volumes between the settings store and the mix, turning whole percentages into gains, so
 * 70 becomes 0.7.
 */
#include "platform/audio/MixSettings.h"

#include <algorithm>

#include "platform/settings/Settings.h"

namespace platform::audio {

std::string_view MixSettings::key(Mix mix) {
  switch (mix) {
    case Mix::Master:
      return "Master Volume";
    case Mix::Music:
      return "Music Volume";
    case Mix::Effects:
      return "Effects Volume";
  }
  return "Master Volume";
}

int MixSettings::stored(const settings::Settings& store, Mix mix) {
  return std::clamp(store.getInt(key(mix), 100), 0, 100);
}

void MixSettings::store(settings::Settings& store, Audio& audio, Mix mix, int percent) {
  percent = std::clamp(percent, 0, 100);
  // Compares with the raw stored number, not the clamped one, so an out-of-range 150 is rewritten
  // when 100 is asked for, while an unchanged value causes no write.
  if (!store.hasKey(key(mix)) || store.getInt(key(mix), 100) != percent) store.setInt(key(mix), percent);
  audio.setVolume(mix, float(percent) / 100.0f);
}

void MixSettings::apply(const settings::Settings& store, Audio& audio) {
  for (Mix mix : {Mix::Master, Mix::Music, Mix::Effects})
    audio.setVolume(mix, float(stored(store, mix)) / 100.0f);
}

}  // namespace platform::audio
