/*
 * Drives the mode choice from the stored level count. On start it draws the free-mode card and
 * looks up the ads manager once, keeping the reference for later usage events. A button press
 * clicks first, then loads a scene or, for a locked free mode, opens the dialog and stops time
 * until OkClicked.
 */
#include "game/menus/ModeSelectionScript.h"

#include "game/ads/AdsManager.h"
#include "game/menus/MenuSupport.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game::menus {

namespace Prefs = state::Prefs;
using state::Constansts;

namespace {
constexpr const char* kWho = "ModeSelectionScript";
}

// With kFreeModeAfter at 5 the locked line reads "opens after level 5". The test is strictly
// greater: 5 unlocked levels are still locked, 6 are open.
std::string ModeSelectionScript::freeModeLineFor(bool open) {
  return open ? "drive the town freely" : "opens after level " + std::to_string(kFreeModeAfter);
}

void ModeSelectionScript::showFreeModeCard() {
  bool open = freeModeOpen(Prefs::unlockedLevels(world().settings()));
  // Like a level tile's lock cover: in the scene it is on, and an open mode takes it away.
  if (platform::SceneObject* lock = freeModeLock.get())
    lock->setActive(!open);
  else
    platform::logWarning("ModeSelectionScript: the free-mode card has no lock cover");
  if (platform::ui::Text* line = freeModeLine.get())
    line->text = freeModeLineFor(open);
  else
    platform::logWarning("ModeSelectionScript: the free-mode card has no line to show its state");
}

void ModeSelectionScript::start() {
  showFreeModeCard();
  adsManager = MenuSupport::findAdsManager(world());
  if (ads::AdsManager* ads = adsManager.get())
    ads->ShowAdmobInterstitial();
  else
    platform::logWarning("ModeSelectionScript: no ads manager; no interstitial");
  // Must follow the lookup above, since the event goes through the reference stored there.
  MenuSupport::logEvent(adsManager, "ModeSelection", kWho);
}

void ModeSelectionScript::LevelsClicked() {
  click();
  MenuSupport::logEvent(adsManager, "Level Selection Clicked", kWho);
  world().loadScene("LevelSelection");
}

void ModeSelectionScript::FreeModeClicked() {
  click();
  // Decides from the settings again, by the same rule as the card, not from what the card shows.
  if (freeModeOpen(Prefs::unlockedLevels(world().settings()))) {
    // The destination is set before the load, because "LoadingScene" is only the way there.
    Constansts::SceneToLoad = "FreeMode";
    world().loadScene("LoadingScene");
  } else {
    if (platform::SceneObject* d = modeLockedDialog.get())
      d->setActive(true);
    else
      platform::logWarning("ModeSelectionScript: no locked-mode dialog to open");
    world().time().setTimeScale(0);
  }
  MenuSupport::logEvent(adsManager, "Free Mode Clicked", kWho);
}

void ModeSelectionScript::OkClicked() {
  click();
  // Time returns to 1 whether or not the dialog reference resolves.
  world().time().setTimeScale(1);
  if (platform::SceneObject* d = modeLockedDialog.get()) d->setActive(false);
}

void ModeSelectionScript::BackClicked() {
  click();
  world().loadScene("MainMenu");
}

void ModeSelectionScript::click() { MenuSupport::click(world(), buttonSound); }

// adsManager is not a scene field: start() finds it by object name.
LIMO_COMPONENT(ModeSelectionScript) {
  type.field("buttonSound", &ModeSelectionScript::buttonSound)
      .field("modeLockedDialog", &ModeSelectionScript::modeLockedDialog)
      .field("freeModeLock", &ModeSelectionScript::freeModeLock)
      .field("freeModeLine", &ModeSelectionScript::freeModeLine)
      .op("LevelsClicked", &ModeSelectionScript::LevelsClicked)
      .op("FreeModeClicked", &ModeSelectionScript::FreeModeClicked)
      .op("OkClicked", &ModeSelectionScript::OkClicked)
      .op("BackClicked", &ModeSelectionScript::BackClicked);
}

}  // namespace game::menus
