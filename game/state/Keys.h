#pragma once
// Every stored-settings key of the game, spelt exactly once, and the reads and writes through
// them. Keys are case-sensitive; level keys carry the level number in plain decimal
// ("Level1Stars", "Level10Stars").

#include <string>
#include <string_view>

namespace platform::settings {
class Settings;
}

namespace game::state {

namespace Keys {
inline constexpr std::string_view Sfx = "Sfx";            ///< 0 on, 1 off
inline constexpr std::string_view Mfx = "Mfx";            ///< 0 on, 1 off
inline constexpr std::string_view Controls = "Controls";  ///< layout 1 or 2
inline constexpr std::string_view UnlockedLevels = "Unlocked Levels";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view Balloons = "Balloons";
inline constexpr std::string_view Ribbons = "Ribbons";
inline constexpr std::string_view Bouquets = "Bouquets";
inline constexpr std::string_view Flowers = "Flowers";
inline constexpr std::string_view Paint = "Paint";
inline constexpr std::string_view AdCount = "Ad Count";
inline constexpr std::string_view LevelSelcAd = "LevelSelc Ad";
inline constexpr std::string_view RateCount = "RateCount";
inline constexpr std::string_view PauseAd = "Pause Ad";
inline constexpr std::string_view DidRate = "DidRate";
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view FirstTimeGamePlayAd = "FirstTimeGamePlayAd";
inline constexpr std::string_view ImgNum = "Img Num";
/// 1 once the controls card that opens before the first level has been closed.
inline constexpr std::string_view ControlsCardSeen = "Controls Card Seen";

/// "Level" + N + "Stars": best star rating of level N (1 to 3; 0 = never completed).
std::string levelStars(int levelNumber);
}  // namespace Keys

/// Reads and writes of the stored settings, with the defaults each reader passes.
namespace Prefs {
/// The integer under `key`, or `defaultValue` when never written.
int get(platform::settings::Settings& s, std::string_view key, int defaultValue = 0);
void set(platform::settings::Settings& s, std::string_view key, int value);

/// Sound effects on ("Sfx" is 0); every click and effect plays only then.
bool sfxOn(platform::settings::Settings& s);
/// Music on ("Mfx" is 0).
bool musicOn(platform::settings::Settings& s);
/// Highest playable level ("Unlocked Levels", default 1).
int unlockedLevels(platform::settings::Settings& s);
/// Best star rating of level N (default 0).
int levelStars(platform::settings::Settings& s, int levelNumber);
}  // namespace Prefs

}  // namespace game::state
