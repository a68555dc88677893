/*
 * Runs the pause menu as a chain of steps. PauseClicked() freezes the car and activates this
 * object; onEnable() then syncs the icons with the settings and slides the dialog in, and the
 * slide's end calls PauseEverything(). Resuming goes the other way: normal time first, then the
 * slide out, whose end calls HideDialog() to release the car and deactivate the object. The car
 * reference is cached and shared by both halves, and the sound and layout toggles write straight
 * to the stored settings.
 */
#include "game/menus/PauseScript.h"

#include "game/ads/AdsManager.h"
#include "game/level/ControlHintsScript.h"
#include "game/presentation/DialogSlide.h"
#include "game/state/Constansts.h"
#include "game/state/Constants.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace game::menus {

namespace Keys = state::Keys;
namespace Prefs = state::Prefs;

namespace {
constexpr float kHiddenY = -650;

ads::AdsManager* findAdsManager(platform::World& world) {
  platform::SceneObject* o = world.find("AdsManager");
  return o ? o->getComponent<ads::AdsManager>() : nullptr;
}
}  // namespace

void PauseScript::start() {
  // Keeps a reference that is already set, as PauseClicked() may have found the manager first.
  if (!adsManager) adsManager = findAdsManager(world());
}

void PauseScript::onEnable() {
  platform::settings::Settings& s = world().settings();
  // The layout on screen is the one the level set-up showed for this value, so the icons and
  // the layout hidden by a switch follow the same reading.
  controlNum = state::storedControls(s, "PauseScript");
  if (!Prefs::musicOn(s))
    if (auto* source = getComponent<platform::audio::AudioSource>()) source->volume = 0;
  showControlIcons();
  // Both looks, not only the "off" one: a toggle keeps the look it had when the screen last
  // closed, and the stored settings may have changed since.
  setSprite(sfxBtn, Prefs::sfxOn(s) ? sfxEnabled : sfxDisabled);
  setSprite(mfxBtn, Prefs::musicOn(s) ? mfxEnabled : mfxDisabled);
  platform::SceneObject* panel = dialog.get();
  if (!panel) {
    platform::logWarning("PauseScript on \"{}\": no dialog to slide in", object().name());
    return;
  }
  // The slide runs at normal speed: time nearly stops only when it ends.
  presentation::slideDialogIn(world(), *panel).onComplete(object(), "PauseEverything");
}

void PauseScript::PauseClicked() {
  click();
  // Has to come before carChild(), which only reads the cached car and does not search for it.
  platform::SceneObject* c = findCar();
  if (c) {
    if (platform::SceneObject* sounds = carChild("Sounds")) sounds->setActive(false);
    // A kinematic body is not moved by forces, so the car stands still although time runs at
    // normal speed during the slide-in.
    if (auto* body = c->getComponent<platform::physics::Rigidbody>()) body->isKinematic = true;
  }
  // Activation leads to onEnable(), which starts the slide; the car is already frozen by then.
  object().setActive(true);
  // Tries again in case an earlier lookup found nothing.
  if (!adsManager) adsManager = findAdsManager(world());
  platform::settings::Settings& s = world().settings();
  // Counts pauses; a missing key reads as 0, so the first pause stores 1.
  Prefs::set(s, Keys::PauseAd, Prefs::get(s, Keys::PauseAd, 0) + 1);
}

void PauseScript::ResumeClicked() {
  platform::SceneObject* panel = dialog.get();
  // A resume during the slide-in must not let its end stop time again afterwards.
  if (panel) world().tweens().stopAll(*panel);
  click();
  // Comes before the slide-out, which would otherwise start at the paused time scale. The car
  // stays frozen until HideDialog().
  normalTime();
  if (!panel) {
    platform::logWarning("PauseScript on \"{}\": no dialog to slide out", object().name());
    // With no slide there is no completion call, so the clean-up is run directly.
    HideDialog();
    return;
  }
  presentation::slideDialogOut(world(), *panel, kHiddenY).onComplete(object(), "HideDialog");
}

void PauseScript::RestartClicked() {
  click();
  // The time scale stays: the new level's driver input sets it back to 1.
  world().reloadScene();
}

void PauseScript::MainMenuClicked() {
  click();
  // Time is put back before leaving, so the loading scene does not start at the paused scale.
  normalTime();
  // Set before the load: "LoadingScene" is only the way to the scene named here.
  state::Constansts::SceneToLoad = "MainMenu";
  world().loadScene("LoadingScene");
}

void PauseScript::LevelsClicked() {
  click();
  normalTime();
  state::Constansts::SceneToLoad = "LevelSelection";
  world().loadScene("LoadingScene");
}

void PauseScript::ControlsClicked(int _controlNum) {
  click();
  // The old layout is hidden while controlNum still names it. Going from 1 to 2 hides controls[0],
  // then shows controls[1] and stores 2.
  if (platform::SceneObject* shown = layout(controlNum)) shown->setActive(false);
  controlNum = _controlNum;
  if (platform::SceneObject* chosen = layout(controlNum)) chosen->setActive(true);
  Prefs::set(world().settings(), Keys::Controls, controlNum);
  // Drawn after the choice is stored, because the icons depend on whether a layout has been chosen
  // at all.
  showControlIcons();
  if (platform::SceneObject* input = world().find("InputManager"))
    platform::sendMessage(*input, "SwitchControls", controlNum);
  else
    platform::logWarning("PauseScript: no \"InputManager\" to switch the controls of");
}

void PauseScript::ButtonControlsClicked() { click(); }

// The stored value is inverted: 0 means on and 1 means off.
void PauseScript::SfxClicked() {
  platform::settings::Settings& s = world().settings();
  if (!Prefs::sfxOn(s)) {
    // Played directly, because click() would still read the setting as off and stay silent.
    // Switching off makes no sound.
    if (platform::audio::AudioSource* sound = buttonSound.get()) sound->play();
    Prefs::set(s, Keys::Sfx, 0);
    setSprite(sfxBtn, sfxEnabled);
  } else {
    Prefs::set(s, Keys::Sfx, 1);
    setSprite(sfxBtn, sfxDisabled);
  }
}

void PauseScript::MfxClicked() {
  platform::settings::Settings& s = world().settings();
  // Searched for on each press, since the music object is not part of this screen. Without one,
  // the setting and the icon still change.
  platform::SceneObject* music = world().findWithTag("Music");
  auto* source = music ? music->getComponent<platform::audio::AudioSource>() : nullptr;
  // Stored inverted like the sound effects: 0 is on. The source is started or stopped at once, so
  // the change is heard while the menu is open.
  if (!Prefs::musicOn(s)) {
    Prefs::set(s, Keys::Mfx, 0);
    setSprite(mfxBtn, mfxEnabled);
    if (source) source->play();
  } else {
    Prefs::set(s, Keys::Mfx, 1);
    setSprite(mfxBtn, mfxDisabled);
    if (source) source->stop();
  }
}

// Called by name when the slide-in ends, not directly by a button.
void PauseScript::PauseEverything() { world().time().setTimeScale(kPausedTimeScale); }

// Second half of a resume, run once the dialog is out of view: gives the car back to physics,
// closes the menu and sets the car's sounds to match the settings, which may have changed during
// the pause.
void PauseScript::HideDialog() {
  platform::SceneObject* c = findCar();
  if (c)
    if (auto* body = c->getComponent<platform::physics::Rigidbody>()) body->isKinematic = false;
  platform::SceneObject* sounds = c ? carChild("Sounds") : nullptr;
  if (sounds) sounds->setActive(true);
  // The rest of this call still runs after the object is inactive.
  object().setActive(false);
  platform::SceneObject* skid = nullptr;
  if (c)
    if (platform::Transform* t = c->transform().find("Skid Sound AudioSource")) skid = &t->object();
  bool sfx = Prefs::sfxOn(world().settings());
  // A level started with sound effects off paused the listener; with them on again, lift it.
  if (sfx) world().audio().setPaused(false);
  // The setting has the last word here: with sound effects off, both sound objects end up inactive
  // despite the activation above.
  if (sounds) sounds->setActive(sfx);
  if (skid) skid->setActive(sfx);
}

void PauseScript::ShowAd() {
  if (ads::AdsManager* ads = adsManager.get())
    ads->ShowAdmobInterstitial();
  else
    platform::logWarning("PauseScript: no ads manager for an interstitial");
}

void PauseScript::click() {
  if (!Prefs::sfxOn(world().settings())) return;
  if (platform::audio::AudioSource* sound = buttonSound.get()) sound->play();
}

void PauseScript::normalTime() {
  world().time().setTimeScale(1);
  // Slow motion ends with it, or the driver input would stay idle at normal speed.
  state::Constants::isSlowMotion = false;
}

void PauseScript::showControlIcons() {
  // At a desk where no layout has been chosen yet the keys drive and neither layout shows:
  // neither toggle looks chosen.
  if (!level::ControlHintsScript::onScreenControls(world())) {
    setSprite(steeringControls, steeringControlDisabled);
    setSprite(buttonControls, buttonControlDisabled);
    return;
  }
  // Any number other than 1 shows the steering wheel as chosen.
  bool buttons = controlNum == 1;
  setSprite(steeringControls, buttons ? steeringControlDisabled : steeringControlSelected);
  setSprite(buttonControls, buttons ? buttonControlSelected : buttonControlDisabled);
}

void PauseScript::setSprite(const platform::Ref<platform::ui::Image>& image,
                            const platform::SpriteRef& sprite) {
  if (platform::ui::Image* i = image.get()) i->sprite = sprite;
}

// Searches by tag only while the cached reference is empty, so a car found once is reused and a
// failed search is repeated, with its warning, on the next call.
platform::SceneObject* PauseScript::findCar() {
  if (!car) {
    car = world().findWithTag("Car");
    if (!car) platform::logWarning("PauseScript: no object tagged \"Car\" to freeze or release");
  }
  return car.get();
}

// Works on the cached car alone, so findCar() must have run before. Null when there is no car or
// no child of that name.
platform::SceneObject* PauseScript::carChild(const char* name) {
  platform::SceneObject* c = car.get();
  platform::Transform* t = c ? c->transform().find(name) : nullptr;
  return t ? &t->object() : nullptr;
}

// Layout numbers start at 1 and the list at 0, so layout 2 is controls[1]. A number outside the
// list gives null with a warning, and an entry may itself be empty, so callers test the result.
platform::SceneObject* PauseScript::layout(int number) const {
  if (number < 1 || number > static_cast<int>(controls.size())) {
    platform::logWarning("PauseScript: no control layout {} (the scene has {})", number, controls.size());
    return nullptr;
  }
  return controls[static_cast<size_t>(number - 1)].get();
}

// The operation names must match the strings used elsewhere: the slides end with "PauseEverything"
// and "HideDialog", and OptionsScript sends "SfxClicked", "MfxClicked" and "ControlsClicked". The
// car, the ads manager and the current layout are found at run time and so are not fields here.
LIMO_COMPONENT(PauseScript) {
  type.field("dialog", &PauseScript::dialog)
      .field("steeringControls", &PauseScript::steeringControls)
      .field("buttonControls", &PauseScript::buttonControls)
      .field("sfxBtn", &PauseScript::sfxBtn)
      .field("mfxBtn", &PauseScript::mfxBtn)
      .field("steeringControlSelected", &PauseScript::steeringControlSelected)
      .field("steeringControlDisabled", &PauseScript::steeringControlDisabled)
      .field("buttonControlSelected", &PauseScript::buttonControlSelected)
      .field("buttonControlDisabled", &PauseScript::buttonControlDisabled)
      .field("sfxEnabled", &PauseScript::sfxEnabled)
      .field("sfxDisabled", &PauseScript::sfxDisabled)
      .field("mfxEnabled", &PauseScript::mfxEnabled)
      .field("mfxDisabled", &PauseScript::mfxDisabled)
      .field("buttonSound", &PauseScript::buttonSound)
      .field("controls", &PauseScript::controls)
      .op("PauseClicked", &PauseScript::PauseClicked)
      .op("ResumeClicked", &PauseScript::ResumeClicked)
      .op("RestartClicked", &PauseScript::RestartClicked)
      .op("MainMenuClicked", &PauseScript::MainMenuClicked)
      .op("LevelsClicked", &PauseScript::LevelsClicked)
      .op("ControlsClicked", &PauseScript::ControlsClicked)
      .op("ButtonControlsClicked", &PauseScript::ButtonControlsClicked)
      .op("SfxClicked", &PauseScript::SfxClicked)
      .op("MfxClicked", &PauseScript::MfxClicked)
      .op("PauseEverything", &PauseScript::PauseEverything)
      .op("HideDialog", &PauseScript::HideDialog);
}

}  // namespace game::menus
