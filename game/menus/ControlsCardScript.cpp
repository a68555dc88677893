#include "game/menus/ControlsCardScript.h"

#include "game/menus/PauseScript.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game::menus {

bool ControlsCardScript::firstTime() {
  return beforeFirstLevel && state::Constansts::levelNum == 1 &&
         state::Prefs::get(world().settings(), state::Keys::ControlsCardSeen, 0) == 0;
}

void ControlsCardScript::start() {
  if (!firstTime()) {
    if (beforeFirstLevel) object().setActive(false);
    return;
  }
  // Hidden while the level sets up under its sheet; shown with the objective.
  waiting_ = true;
  showChildren(false);
}

void ControlsCardScript::update() {
  if (waiting_) {
    platform::SceneObject* with = showWith.get();
    if (with && !with->activeInHierarchy()) return;
    waiting_ = false;
    if (!firstTime()) {  // seen meanwhile (a stored setting written since the start)
      object().setActive(false);
      return;
    }
    holding_ = true;
    showChildren(true);
  }
  // Held every frame: what the level starts meanwhile sets its own time scale.
  if (holding_) world().time().setTimeScale(PauseScript::kPausedTimeScale);
}

void ControlsCardScript::onDisable() {
  waiting_ = false;
  if (!holding_) return;
  holding_ = false;
  world().time().setTimeScale(1);
  state::Prefs::set(world().settings(), state::Keys::ControlsCardSeen, 1);
}

void ControlsCardScript::showChildren(bool shown) {
  for (int i = 0; i < object().transform().childCount(); ++i)
    object().transform().child(i).object().setActive(shown);
}

LIMO_COMPONENT(ControlsCardScript) {
  type.field("beforeFirstLevel", &ControlsCardScript::beforeFirstLevel)
      .field("showWith", &ControlsCardScript::showWith);
}

}  // namespace game::menus
