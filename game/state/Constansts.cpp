/*
 * Sets the process-wide state back to its declared initial values; the two lists must change
 * together.
 */
#include "game/state/Constansts.h"

namespace game::state {

void Constansts::resetForTests() {
  levelNum = 5;
  levelObj.clear();
  isLevelComplete = false;
  isLevelFail = false;
  SceneToLoad.clear();
  isFromGamePlay = false;
  adCount = 0;
  gamePlayAdCount = 1;
  isNeutral = false;
}

}  // namespace game::state
