#pragma once
// Process-wide game state that joins the scenes together: the level being played, its outcome
// flags, the scene the loading screen opens next, and a few counters. Reset only by restarting
// the process. (The name, with its extra s, is distinct from Constants.)

#include <string>

namespace game::state {

struct Constansts {
  /// Level being played or about to be played, counted from 1.
  static inline int levelNum = 5;
  /// Objective text the objective dialog shows and types out; may be empty.
  static inline std::string levelObj;
  /// The current level has been completed (the parking spot has filled).
  static inline bool isLevelComplete = false;
  /// The current level has failed (third counted crash).
  static inline bool isLevelFail = false;
  /// Scene the loading scene loads when its wait is over.
  static inline std::string SceneToLoad;
  /// A level scene has been entered since the last main menu or level selection.
  static inline bool isFromGamePlay = false;
  /// Level starts plus rewarded-video requests; its parity picks the first ad network.
  static inline int adCount = 0;
  /// Level endings in this process.
  static inline int gamePlayAdCount = 1;
  /// Grace period after a continue: collisions are not counted while set.
  static inline bool isNeutral = false;

  /// Back to the values of a fresh process (tests only; the game never calls it).
  static void resetForTests();
};

}  // namespace game::state
