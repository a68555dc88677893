/*
 * Builds the per-level star key and reads integer settings with the default that stands for a key
 * never written.
 */
#include "game/state/Keys.h"

#include "platform/settings/Settings.h"

namespace game::state {

std::string Keys::levelStars(int levelNumber) { return "Level" + std::to_string(levelNumber) + "Stars"; }

int Prefs::get(platform::settings::Settings& s, std::string_view key, int defaultValue) {
  return s.getInt(key, defaultValue);
}

void Prefs::set(platform::settings::Settings& s, std::string_view key, int value) { s.setInt(key, value); }

// The stored flag is inverted: a missing key reads as 0, so sound starts on, and a value other
// than 0 means off.
bool Prefs::sfxOn(platform::settings::Settings& s) { return s.getInt(Keys::Sfx, 0) == 0; }

bool Prefs::musicOn(platform::settings::Settings& s) { return s.getInt(Keys::Mfx, 0) == 0; }

int Prefs::unlockedLevels(platform::settings::Settings& s) { return s.getInt(Keys::UnlockedLevels, 1); }

int Prefs::levelStars(platform::settings::Settings& s, int levelNumber) {
  return s.getInt(Keys::levelStars(levelNumber), 0);
}

}  // namespace game::state
