/*
 * Runs the objective dialog as a chain: a delay, the panel's slide, the typing, then closing and
 * "StartGame". Each link starts the next through a completion callback, and a missing panel or
 * typing component is bridged so that the chain still reaches its end. The text travels in the
 * shared Constansts::levelObj, which must be set before the slide ends. Two taps on the empty area
 * break the chain and leave the closing to the OK button.
 */
#include "game/level/ObjectiveDialogScript.h"

#include <string>

#include "game/level/LevelManagerScript.h"
#include "game/presentation/AutoType.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "game/state/LevelsData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"

namespace game::level {

using platform::tween::Ease;
using state::Constansts;

namespace {
// The dialogs' slide to their local centre.
platform::tween::TweenHandle slideToCentre(platform::World& world, platform::SceneObject& panel) {
  // The panel arrives 0.75 s after the call: 0.2 s of delay plus 0.55 s of movement.
  return world.tweens().move(panel, platform::Vec3::zero(), 0.55f).delay(0.2f).ease(Ease::OutExpo);
}
}  // namespace

void ObjectiveDialogScript::start() {
  state::LevelsData data;
  // The objectives are asked for by 0-based index, so level 1 requests 0. The text is kept in
  // shared state because TypeObjectiveText reads it only later.
  Constansts::levelObj = data.GetLevelObjective(Constansts::levelNum - 1);
  // One line: the caption sits on the dialog's one-line ribbon.
  if (platform::ui::Text* t = levelText.get()) t->text = "LEVEL " + std::to_string(Constansts::levelNum);
  if (platform::ui::Text* t = objText.get()) t->text.clear();
  // Subscribing once matters: a second listener would run the closing steps twice for one finished
  // text.
  if (presentation::AutoType* typer = autoType.get(); typer && !listening_) {
    // The callback holds a Ref rather than the bare pointer, so a typing component that outlives
    // this dialog finds null and does nothing.
    platform::Ref<ObjectiveDialogScript> self(this);
    typer->OnComplete.add([self] {
      if (ObjectiveDialogScript* d = self.get()) d->showOkButton();
    });
    listening_ = true;
  } else if (!typer) {
    platform::logWarning("ObjectiveDialogScript: no typing component; the objective is not typed");
  }
  // At first opening the slide is requested at 0.25 s and lasts 0.75 s, so typing begins about 1 s
  // after the start.
  ShowDialog(0.25f);
}

// Runs at every activation, and its slide has no completion step; the typing hangs on the slide
// that showDialogAfter starts.
void ObjectiveDialogScript::onEnable() {
  if (platform::SceneObject* panel = dialog.get()) slideToCentre(world(), *panel);
}

void ObjectiveDialogScript::ShowDialog(float delay) { startSequence(showDialogAfter(delay)); }

platform::Sequence ObjectiveDialogScript::showDialogAfter(float delay) {
  co_await platform::waitSeconds(delay);
  if (platform::SceneObject* ok = okButton.get()) ok->setActive(false);
  platform::SceneObject* panel = dialog.get();
  if (!panel) {
    platform::logWarning("ObjectiveDialogScript: no dialog panel; typing at once");
    TypeObjectiveText();
    co_return;
  }
  panel->setActive(true);
  // Starts after the slide begun at activation and so supersedes it: this completion runs.
  slideToCentre(world(), *panel).onComplete(object(), "TypeObjectiveText");
}

void ObjectiveDialogScript::ShowObjective(const std::string& text, platform::SceneObject* /*extraCamera*/,
                                          float delay) {
  if (platform::ui::Text* t = objText.get()) t->text.clear();
  Constansts::levelObj = text;
  // An earlier showing left the panel at its centre, so it is put 650 units below to have a way to
  // slide in again.
  if (platform::SceneObject* panel = dialog.get()) panel->transform().setLocalPosition({0, -650, 0});
  ShowDialog(delay);
}

void ObjectiveDialogScript::TypeObjectiveText() {
  // Two taps during the slide-in already showed the whole objective and OK: typing it now
  // would write it a second time.
  if (tapCount_ >= 2) return;
  presentation::AutoType* typer = autoType.get();
  if (!typer) {
    // Nothing would ever end the typing: show the objective and close as a finished run would.
    if (platform::ui::Text* t = objText.get()) t->text = Constansts::levelObj;
    showOkButton();
    return;
  }
  // The end of this run comes back through the listener added in start, which closes the dialog.
  typer->TypeText(Constansts::levelObj, objText.get());
}

// Reached when typing ends or when there is no typing component; it takes the same path as a press
// on OK, click sound included.
void ObjectiveDialogScript::showOkButton() { OkClicked(); }

void ObjectiveDialogScript::OkClicked() {
  if (platform::audio::AudioSource* click = buttonSound.get();
      click && state::Prefs::sfxOn(world().settings()))
    click->play();
  // Must be cleared for the next opening: a count left at 2 would make TypeObjectiveText return
  // without typing the new objective.
  tapCount_ = 0;
  object().setActive(false);
  if (LevelManagerScript* manager = levelManager.get()) {
    platform::sendMessage(manager->object(), "StartGame");
  } else {
    platform::logWarning("ObjectiveDialogScript: no level manager to start the game");
  }
}

void ObjectiveDialogScript::EmptyAreaClicked() {
  ++tapCount_;
  // Only the second tap acts: the first is merely counted, and a third or later one changes
  // nothing until closing resets the count.
  if (tapCount_ != 2) return;
  // Typing is stopped before the full text is written, so that the typing component doesn't go on
  // changing the same text.
  if (presentation::AutoType* typer = autoType.get()) typer->StopTyping();
  if (platform::ui::Text* t = objText.get()) t->text = Constansts::levelObj;
  if (platform::SceneObject* ok = okButton.get()) ok->setActive(true);
}

// "TypeObjectiveText" is also the name the slide's completion calls, so the two strings must stay
// equal.
LIMO_COMPONENT(ObjectiveDialogScript) {
  type.field("levelManager", &ObjectiveDialogScript::levelManager)
      .field("dialog", &ObjectiveDialogScript::dialog)
      .field("okButton", &ObjectiveDialogScript::okButton)
      .field("levelText", &ObjectiveDialogScript::levelText)
      .field("objText", &ObjectiveDialogScript::objText)
      .field("autoType", &ObjectiveDialogScript::autoType)
      .field("buttonSound", &ObjectiveDialogScript::buttonSound)
      .op("ShowDialog", &ObjectiveDialogScript::ShowDialog)
      .op("TypeObjectiveText", &ObjectiveDialogScript::TypeObjectiveText)
      .op("showOkButton", &ObjectiveDialogScript::showOkButton)
      .op("OkClicked", &ObjectiveDialogScript::OkClicked)
      .op("EmptyAreaClicked", &ObjectiveDialogScript::EmptyAreaClicked);
}

}  // namespace game::level
