/*
 * Prepares the level scene from stored choices and Constansts::levelNum, which must hold the
 * wanted level before this component awakes. Waking picks the car and content, then starts a short
 * timed sequence that ends by opening the objective dialog. Control comes back when that dialog
 * closes and sends "StartGame", and only then do the game interface and control layout appear.
 */
#include "game/level/LevelManagerScript.h"

#include <string>

#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game::level {

using state::Constansts;

namespace {
constexpr const char* kWho = "LevelManagerScript";
}

void LevelManagerScript::awake() {
  platform::settings::Settings& prefs = world().settings();
  // Sound effects off: the level runs silent from its first frame (the pause menu lifts it).
  if (state::Prefs::get(prefs, state::Keys::Sfx, 0) == 1) world().audio().setPaused(true);
  if (platform::ui::Text* caption = levelText.get())
    caption->text = "LEVEL " + std::to_string(Constansts::levelNum);

  if (platform::SceneObject* car = state::storedCar(prefs, cars, kWho)) car->setActive(true);

  // Levels count from 1 and children from 0: level 3 activates child 2. Level 0 gives -1, which
  // the range check turns into a warning, as it does a number beyond the last child.
  int content = Constansts::levelNum - 1;
  if (content >= 0 && content < transform().childCount()) {
    transform().child(content).object().setActive(true);
  } else {
    platform::logWarning("LevelManagerScript: \"{}\" has no content for level {}", object().path(),
                         Constansts::levelNum);
  }
  Constansts::isFromGamePlay = true;
  HideSheet();
}

void LevelManagerScript::HideSheet() { startSequence(hideSheetAfterFade()); }

platform::Sequence LevelManagerScript::hideSheetAfterFade() {
  co_await platform::waitSeconds(0.5);
  if (platform::SceneObject* s = sheet.get()) s->setActive(false);
  ShowObjectiveDialog();
}

void LevelManagerScript::ShowObjectiveDialog() {
  if (platform::SceneObject* dialog = objectiveDialog.get()) {
    dialog->setActive(true);
  } else {
    platform::logWarning("LevelManagerScript: no objective dialog to open");
  }
}

// Runs each time the objective dialog closes, so again after a pick-up's new objective; the stored
// layout is read afresh each time.
void LevelManagerScript::StartGame() {
  if (platform::SceneObject* ui = gameUI.get()) ui->setActive(true);
  // The same reading as the driver input's and the pause menu's, so all three agree.
  if (platform::SceneObject* c = state::storedLayout(world().settings(), controls, kWho)) c->setActive(true);
}

// The objective dialog sends "StartGame" as text, so the name registered here must match it.
LIMO_COMPONENT(LevelManagerScript) {
  type.field("gameUI", &LevelManagerScript::gameUI)
      .field("cars", &LevelManagerScript::cars)
      .field("controls", &LevelManagerScript::controls)
      .field("objectiveDialog", &LevelManagerScript::objectiveDialog)
      .field("sheet", &LevelManagerScript::sheet)
      .field("levelText", &LevelManagerScript::levelText)
      .op("HideSheet", &LevelManagerScript::HideSheet)
      .op("ShowObjectiveDialog", &LevelManagerScript::ShowObjectiveDialog)
      .op("StartGame", &LevelManagerScript::StartGame);
}

}  // namespace game::level
