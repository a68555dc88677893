#pragma once
// The built-in per-level tables: objective, reference time and coin reward, indexed with the
// level number - 1. Used as a plain object to look a value up, and as a component of the level
// scene that, when it wakes, activates the scenery child of the current level.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game::state {

class LevelsData : public platform::Component {
 public:
  LevelsData();

  /// Reference time of level index `levelNum` (level number - 1), whole seconds; 0 outside.
  float GetLevelBestTime(int levelNum) const;
  /// Coin reward of level index `levelNum`; 0 outside the table.
  int GetLevelCoins(int levelNum) const;
  /// Objective text of level index `levelNum`; empty outside the table.
  std::string GetLevelObjective(int levelNum) const;
  /// How many levels the game has, which is also the number of the last one: the levels the
  /// reference-time table covers.
  int levelCount() const { return static_cast<int>(levelBestTimeArray.size()); }

  void awake() override;

  std::vector<float> levelBestTimeArray;
  std::vector<int> levelCoinsArray;
  std::vector<std::string> objectives;
};

}  // namespace game::state
