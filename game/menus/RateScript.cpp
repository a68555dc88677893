/*
 * Runs a dialog off its object's activation: enabling the object slides the panel in, and both
 * rating and declining end with the object inactive, so that the next activation slides it in
 * again. Declining takes the long way, with the end of the slide-out calling HideDialog, while
 * rating hides the object without a slide. The clicks share one helper that obeys the
 * sound-effects setting.
 */
#include "game/menus/RateScript.h"

#include "game/presentation/DialogSlide.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/tween/TweenEngine.h"

namespace game::menus {

namespace Prefs = state::Prefs;

namespace {
constexpr float kHiddenY = -620;
}  // namespace

void RateScript::start() {
  platform::SceneObject* o = world().find("ButtonSound");
  buttonSound = o ? o->getComponent<platform::audio::AudioSource>() : nullptr;
  if (!buttonSound)
    platform::logWarning("RateScript on \"{}\": no \"ButtonSound\" to click with", object().name());
}

void RateScript::onEnable() {
  platform::SceneObject* panel = dialog.get();
  if (!panel) {
    platform::logWarning("RateScript on \"{}\": no dialog to slide in", object().name());
    return;
  }
  presentation::slideDialogIn(world(), *panel);
}

void RateScript::RateClicked() {
  click();
  Prefs::set(world().settings(), state::Keys::DidRate, 1);
  object().setActive(false);
  platform::device::Services::of(world()).links().open("market://details?id=" + storeId);
}

void RateScript::NotNowClicked() {
  click();
  platform::SceneObject* panel = dialog.get();
  // Without a panel there is no slide whose end could hide the object, so it is hidden directly.
  if (!panel) {
    HideDialog();
    return;
  }
  // The completion is given by name, so the string must match the operation registered below. The
  // object stays active until then: 0.2 s of delay plus 0.55 s of slide, 0.75 s in all.
  presentation::slideDialogOut(world(), *panel, kHiddenY).onComplete(object(), "HideDialog");
}

void RateScript::QuitClicked() { platform::device::Services::of(world()).requestQuit(); }

void RateScript::HideDialog() { object().setActive(false); }

void RateScript::click() {
  if (!Prefs::sfxOn(world().settings())) return;
  if (platform::audio::AudioSource* sound = buttonSound.get()) sound->play();
}

LIMO_COMPONENT(RateScript) {
  type.field("dialog", &RateScript::dialog)
      .field("storeId", &RateScript::storeId)
      .op("RateClicked", &RateScript::RateClicked)
      .op("NotNowClicked", &RateScript::NotNowClicked)
      .op("QuitClicked", &RateScript::QuitClicked)
      .op("HideDialog", &RateScript::HideDialog);
}

}  // namespace game::menus
