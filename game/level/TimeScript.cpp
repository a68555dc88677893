/*
 * Adds up frame time into the level clock and switches off star children at the reference time and
 * at twice that time. start() loads the reference time, StartTimer() opens the gate, and update()
 * does the rest until a complete or fail flag closes it.
 */
#include "game/level/TimeScript.h"

#include <cmath>

#include "game/level/LevelFormats.h"
#include "game/state/Constansts.h"
#include "game/state/LevelsData.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game::level {

using state::Constansts;

void TimeScript::start() {
  state::LevelsData data;
  // The first level has levelNum 1, so it reads entry 0.
  levelTime = data.GetLevelBestTime(Constansts::levelNum - 1);
}

void TimeScript::StartTimer() { start_ = true; }

void TimeScript::update() {
  if (Constansts::isLevelComplete || Constansts::isLevelFail || !start_) return;
  gameTime += world().time().deltaTime();
  if (platform::ui::Text* display = timeText.get()) display->text = clockText(gameTime);

  // Reference times are whole seconds: each test holds for a whole second of play.
  float t = std::floor(gameTime);
  platform::SceneObject* display = stars.get();
  if (!display) return;
  platform::Transform& row = display->transform();
  // With levelTime 30, child 2 goes off from 30 to 31 s and child 1 from 60 to 61 s.
  if (t == levelTime && row.childCount() > 2) row.child(2).object().setActive(false);
  if (t == 2 * levelTime && row.childCount() > 1) row.child(1).object().setActive(false);
}

LIMO_COMPONENT(TimeScript) {
  type.field("timeText", &TimeScript::timeText)
      .field("stars", &TimeScript::stars)
      .field("gameTime", &TimeScript::gameTime)
      .field("levelTime", &TimeScript::levelTime)
      .field("start", &TimeScript::start_)
      .op("StartTimer", &TimeScript::StartTimer);
}

}  // namespace game::level
