/*
 * Holds the per-level tables and switches on the scenery of the current level. Entry i of each
 * table belongs to level i + 1, so the tables must keep the same order and length. The getters
 * take that zero-based index despite the parameter's name, while awake derives it from the level
 * number itself.
 */
#include "game/state/LevelsData.h"

#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace game::state {

LevelsData::LevelsData()
    : levelBestTimeArray{15, 36, 48, 45, 120, 120, 182, 182, 197, 200},
      levelCoinsArray{500, 500, 400, 500, 600, 700, 800, 900, 900, 1000},
      objectives{
          "Take the Limo to Car Wash for service",
          "Take Limo to Tyre shop",
          "Take Limo for Gas refill",
          "Take the Limo for Decoration",
          "Pick up the Bride",
          "Pick Bridal Dress from Boutique",
          "Pick up Bride from Beauty Salon",
          "Pick the Groom",
          "Pick Couple from Marriage Hall",
          // The last drive of the wedding day.
          "Drive the Couple to the Reception",
      } {}

namespace {
template <typename T>
T lookup(const std::vector<T>& table, int index, const char* what) {
  // A bad index is logged and gives an empty value: 0 for times and coins, an empty text for
  // objectives. Index 10 is past the ten entries and is reported as level 11.
  if (index < 0 || index >= static_cast<int>(table.size())) {
    platform::logError("no {} for level {}", what, index + 1);
    return T{};
  }
  return table[static_cast<size_t>(index)];
}
}  // namespace

float LevelsData::GetLevelBestTime(int levelNum) const {
  return lookup(levelBestTimeArray, levelNum, "reference time");
}

int LevelsData::GetLevelCoins(int levelNum) const { return lookup(levelCoinsArray, levelNum, "coin reward"); }

std::string LevelsData::GetLevelObjective(int levelNum) const {
  return lookup(objectives, levelNum, "objective");
}

void LevelsData::awake() {
  // Level 5 uses child 4, so the children must stand in level order. The other children are left
  // as they are.
  int index = Constansts::levelNum - 1;
  platform::Transform& t = transform();
  if (index < 0 || index >= t.childCount()) {
    platform::logWarning("\"{}\" has no scenery for level {}", object().path(), Constansts::levelNum);
    return;
  }
  t.child(index).object().setActive(true);
}

// The lookups are for code; the level scene only places the component.
LIMO_COMPONENT(LevelsData) {}

}  // namespace game::state
