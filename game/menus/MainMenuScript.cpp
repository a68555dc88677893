/*
 * Opens the main menu and turns its buttons into scene loads, stored sound switches and outside
 * links. start brings the toggles in line with the settings and obtains the ads manager before
 * anything logs an event through it. Both sound keys store 0 for on and 1 for off, and each toggle
 * writes the key, changes the image and, for music, starts or stops the source. Constansts carries
 * the target scene to the loading screen and the return-from-level flag into start, which clears
 * it last.
 */
#include "game/menus/MainMenuScript.h"

#include <fmt/format.h>

#include <cctype>

#include "game/ads/AdsManager.h"
#include "game/menus/BackKeyOwner.h"
#include "game/menus/MenuSupport.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Links.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace game::menus {

namespace Keys = state::Keys;
namespace Prefs = state::Prefs;
using state::Constansts;

void MainMenuScript::start() {
  // Slides the panel to local y 0 in 0.55 s after a delay of 1 s, so the scene has to place it
  // away from 0 for the slide to be seen.
  world().tweens().moveLocalY(object(), 0, 0.55f).delay(1).ease(platform::tween::Ease::OutExpo);

  platform::settings::Settings& s = world().settings();
  // Only the off looks are set here; a toggle that is on keeps the image from the scene, which
  // should therefore be the enabled one.
  if (!Prefs::sfxOn(s)) show(sfxBtn, sfxDisabled);
  if (!Prefs::musicOn(s)) show(mfxBtn, mfxDisabled);

  MenuSupport::ensureMusic(world());

  if (ads::AdsManager* found = MenuSupport::findAdsManager(world())) {
    adsManager = found;
    if (Constansts::isFromGamePlay) found->ShowAppLovinInterstitial();
  } else {
    // The first main menu of the process: no interstitial yet, even after a level.
    adsManager = MenuSupport::createAdsManager(world());
  }

  platform::logInfo("{}    {}", Constansts::isFromGamePlay ? "True" : "False", Constansts::adCount);
  // Must come before the flag is cleared below, or the dialog would never be offered.
  if (Constansts::isFromGamePlay) startSequence(ShowRateDialog());
  Prefs::set(s, Keys::FirstTime, 1);
  MenuSupport::logEvent(adsManager, "MainMenu", "MainMenuScript");
  // Whatever a return from a level shows, it shows once.
  Constansts::isFromGamePlay = false;
}

void MainMenuScript::update() {
  // An open owner of the back key keeps it, so the exit dialog does not open on top of it.
  if (!world().input().getButtonDown("Menu Back") || BackKeyOwner::anyOpen(world())) return;
  if (platform::SceneObject* d = exitDialog.get())
    d->setActive(true);
  else
    platform::logWarning("MainMenuScript: no exit dialog to open");
}

void MainMenuScript::PlayClicked(platform::ObjectRef) {
  click();
  MenuSupport::logEvent(adsManager, "PlayClicked", "MainMenuScript");
  // Read by the loading scene, so it is set before that scene is requested.
  Constansts::SceneToLoad = "Garage";
  world().loadScene("LoadingScene");
}

void MainMenuScript::GarageClicked(platform::ObjectRef button) {
  click();
  // The load waits inside the sequence, so the usage event below is logged before the scene
  // changes.
  startSequence(PerformAction(button, 2));
  MenuSupport::logEvent(adsManager, "GarageClicked", "MainMenuScript");
}

void MainMenuScript::ModesClicked(platform::ObjectRef button) {
  click();
  startSequence(PerformAction(button, 1));
}

void MainMenuScript::SettingsClicked() {
  click();
  platform::ui::Image* sfx = sfxBtn.get();
  platform::ui::Image* mfx = mfxBtn.get();
  // The toggles' parents are what slides, so moving an image to another parent in the scene
  // changes what opens and closes.
  platform::Transform* sfxPanel = sfx ? sfx->transform().parent() : nullptr;
  platform::Transform* mfxPanel = mfx ? mfx->transform().parent() : nullptr;
  if (!sfxPanel || !mfxPanel) {
    platform::logWarning("MainMenuScript: the sound toggles have no panels to slide");
  } else if (mfxPanel->object().activeSelf()) {
    // Closing only sends a message and leaves the active flag to whatever answers it, whereas
    // opening sets the flag directly.
    platform::sendMessage(mfxPanel->object(), "AnimateOut");
    platform::sendMessage(sfxPanel->object(), "AnimateOut");
    for (const platform::ObjectRef& p : extraPanels)
      if (platform::SceneObject* o = p.get(); o && o->activeSelf()) platform::sendMessage(*o, "AnimateOut");
  } else {
    mfxPanel->object().setActive(true);
    sfxPanel->object().setActive(true);
    for (const platform::ObjectRef& p : extraPanels)
      if (platform::SceneObject* o = p.get()) o->setActive(true);
  }
  MenuSupport::logEvent(adsManager, "SettingsClicked", "MainMenuScript");
}

void MainMenuScript::SfxClicked() {
  platform::settings::Settings& s = world().settings();
  if (!Prefs::sfxOn(s)) {
    // Played straight from the source while the stored switch still says off; the setting changes
    // just after.
    if (platform::audio::AudioSource* sound = buttonSound.get()) sound->play();
    Prefs::set(s, Keys::Sfx, 0);
    show(sfxBtn, sfxEnabled);
  } else {
    Prefs::set(s, Keys::Sfx, 1);
    show(sfxBtn, sfxDisabled);
  }
}

void MainMenuScript::MfxClicked() {
  platform::settings::Settings& s = world().settings();
  if (!Prefs::musicOn(s)) {
    Prefs::set(s, Keys::Mfx, 0);
    show(mfxBtn, mfxEnabled);
    // An existing music object is replayed, and a new one is made only when none carries the tag,
    // so switching music on does not stack a second object.
    if (platform::SceneObject* music = world().findWithTag(MenuSupport::kMusicName)) {
      if (auto* source = music->getComponent<platform::audio::AudioSource>()) source->play();
    } else {
      MenuSupport::createMusic(world());
    }
  } else {
    Prefs::set(s, Keys::Mfx, 1);
    // The source is stopped but its object stays, ready for the replay above.
    if (platform::audio::AudioSource* source = MenuSupport::musicSource(world())) source->stop();
    show(mfxBtn, mfxDisabled);
  }
}

void MainMenuScript::RateUsClicked(platform::ObjectRef) {
  openLink("market://details?id=" + storeId, "RateUsMMClicked");
}

void MainMenuScript::MoreAppsClicked() {
  // The name goes into a query: letters and digits as they are, the rest escaped.
  std::string query;
  // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
  // can hold for non-ASCII bytes. Escaping goes byte by byte, so "Limo Wedding Games" becomes
  // "Limo%20Wedding%20Games" and a two-byte UTF-8 letter becomes two escapes.
  for (unsigned char ch : publisherName) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.')
      query += static_cast<char>(ch);
    else
      query += fmt::format("%{:02X}", ch);
  }
  openLink("https://play.google.com/store/search?q=pub:" + query, "MoreApps Clicked");
}

void MainMenuScript::PPClicked() { openLink(privacyUrl, "PP Clicked"); }

void MainMenuScript::FBLikedClicked() {
  openLink("https://www.facebook.com/" + socialPageId, "FBLikeClicked");
}

platform::Sequence MainMenuScript::ShowRateDialog() {
  co_await platform::waitSeconds(3);
  if (platform::SceneObject* d = rateDialog.get())
    d->setActive(true);
  else
    platform::logWarning("MainMenuScript: no rate dialog to open");
}

platform::Sequence MainMenuScript::PerformAction(platform::ObjectRef, int actionNum) {
  co_await platform::waitSeconds(0);
  // Only the number picks the scene; the button passed in is not used.
  if (actionNum == 1)
    world().loadScene("ModeSelection");
  else if (actionNum == 2)
    world().loadScene("Garage");
}

void MainMenuScript::click() { MenuSupport::click(world(), buttonSound); }

// Shared path of the outside links: the click and the usage event come first, because opening a
// link can put the game in the background.
void MainMenuScript::openLink(const std::string& link, const char* event) {
  click();
  MenuSupport::logEvent(adsManager, event, "MainMenuScript");
  platform::device::Services::of(world()).links().open(link);
}

void MainMenuScript::show(const platform::Ref<platform::ui::Image>& image,
                          const platform::SpriteRef& sprite) {
  // An unset image is skipped, so a menu without one of the toggles still stores the choice.
  if (platform::ui::Image* i = image.get()) i->sprite = sprite;
}

// adsManager is left out because start fills it. The operation names are the strings by which
// methods are reached from outside the code, so renaming one also affects whatever uses it.
LIMO_COMPONENT(MainMenuScript) {
  type.field("sfxBtn", &MainMenuScript::sfxBtn)
      .field("mfxBtn", &MainMenuScript::mfxBtn)
      .field("sfxEnabled", &MainMenuScript::sfxEnabled)
      .field("sfxDisabled", &MainMenuScript::sfxDisabled)
      .field("mfxEnabled", &MainMenuScript::mfxEnabled)
      .field("mfxDisabled", &MainMenuScript::mfxDisabled)
      .field("rateDialog", &MainMenuScript::rateDialog)
      .field("exitDialog", &MainMenuScript::exitDialog)
      .field("extraPanels", &MainMenuScript::extraPanels)
      .field("buttonSound", &MainMenuScript::buttonSound)
      .field("storeId", &MainMenuScript::storeId)
      .field("publisherName", &MainMenuScript::publisherName)
      .field("privacyUrl", &MainMenuScript::privacyUrl)
      .field("socialPageId", &MainMenuScript::socialPageId)
      .op("PlayClicked", &MainMenuScript::PlayClicked)
      .op("GarageClicked", &MainMenuScript::GarageClicked)
      .op("ModesClicked", &MainMenuScript::ModesClicked)
      .op("SettingsClicked", &MainMenuScript::SettingsClicked)
      .op("SfxClicked", &MainMenuScript::SfxClicked)
      .op("MfxClicked", &MainMenuScript::MfxClicked)
      .op("RateUsClicked", &MainMenuScript::RateUsClicked)
      .op("MoreAppsClicked", &MainMenuScript::MoreAppsClicked)
      .op("PPClicked", &MainMenuScript::PPClicked)
      .op("FBLikedClicked", &MainMenuScript::FBLikedClicked);
}

}  // namespace game::menus
