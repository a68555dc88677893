/*
 * Fills the level buttons from the stored progress, then handles what a visit triggers: the rate
 * offer, music, the interstitial and the usage event. The level to play and the scene to load
 * travel through the shared Constansts values, which must be set before the loading scene is
 * requested. isFromGamePlay is shared with the main menu: the first of the two to start after a
 * level uses it up.
 */
#include "game/menus/LevelSelectionScript.h"

#include <algorithm>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/menus/BackKeyOwner.h"
#include "game/menus/MenuSupport.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game::menus {

namespace Keys = state::Keys;
namespace Prefs = state::Prefs;
using state::Constansts;

namespace {
constexpr const char* kWho = "LevelSelectionScript";
}

void LevelSelectionScript::start() {
  platform::settings::Settings& s = world().settings();
  if (platform::SceneObject* holder = levels.get()) {
    int unlocked = Prefs::unlockedLevels(s);
    const auto& buttons = holder->transform().children();
    for (size_t i = 0; i < buttons.size(); ++i)
      showLevel(buttons[i]->object(), static_cast<int>(i), unlocked);
  } else {
    platform::logWarning("LevelSelectionScript: no level buttons");
  }

  // Looked up before the interstitial and the usage event, which both use it.
  adsManager = MenuSupport::findAdsManager(world());
  // Has to read the flag before it is cleared at the end of start.
  if (Constansts::isFromGamePlay) startSequence(ShowRateDialog());
  MenuSupport::ensureMusic(world());

  int visit = Prefs::get(s, Keys::LevelSelcAd, 1);
  // The counter starts at 1 and grows by one per visit, so visits 1 and 2 pass quietly, visit 3
  // asks for the ad, and the next is visit 6. It advances even when there is no ads manager.
  if (visit % 3 == 0) {
    if (ads::AdsManager* ads = adsManager.get())
      ads->ShowChartboost();
    else
      platform::logWarning("LevelSelectionScript: no ads manager; no interstitial");
  }
  Prefs::set(s, Keys::LevelSelcAd, visit + 1);
  Prefs::set(s, Keys::RateCount, Prefs::get(s, Keys::RateCount, 0) + 1);
  Constansts::isFromGamePlay = false;
  MenuSupport::logEvent(adsManager, "LevelSelection", kWho);
}

void LevelSelectionScript::showLevel(platform::SceneObject& button, int index, int unlocked) {
  int level = index + 1;
  platform::Transform* lock = button.transform().find("Lock");
  if (!lock) platform::logWarning("LevelSelectionScript: level button \"{}\" has no \"Lock\"", button.name());
  // unlocked is a count and index is 0-based: with 3 unlocked, indexes 0 to 2 lose their lock,
  // which are levels 1 to 3. Locks are only switched off here, so the scene must have them on.
  if (lock && unlocked - 1 >= index) lock->object().setActive(false);

  int stars = Prefs::levelStars(world().settings(), level);
  const auto& parts = button.transform().children();
  // The holder is searched for under the second child only, so reordering a button's children
  // loses its stars. The lock has been dealt with by then and is unaffected.
  platform::Transform* holder = parts.size() > 1 ? parts[1]->find("Stars") : nullptr;
  if (!holder) {
    platform::logWarning("LevelSelectionScript: level button \"{}\" has no \"Stars\" under its second child",
                         button.name());
    return;
  }
  const auto& images = holder->children();
  // A damaged settings file must not light more stars than the holder has.
  int lit = std::clamp(stars, 0, static_cast<int>(images.size()));
  // Two stars light images 0 and 1; the others keep the state the scene gave them.
  for (int k = 0; k < lit; ++k) images[static_cast<size_t>(k)]->object().setActive(true);
}

void LevelSelectionScript::update() {
  if (world().input().getButtonDown("Menu Back") && !BackKeyOwner::anyOpen(world()))
    world().loadScene("MainMenu");
}

void LevelSelectionScript::LevelClicked(int levelNum) {
  // PlayClicked reads the level from this shared value, so called by itself it starts whichever
  // level was set last.
  Constansts::levelNum = levelNum;
  PlayClicked();
}

void LevelSelectionScript::PlayClicked() {
  click();
  Constansts::adCount += 1;
  MenuSupport::logEvent(adsManager, "Level " + std::to_string(Constansts::levelNum) + " Clicked", kWho);
  // The target must be set before the loading scene is requested.
  Constansts::SceneToLoad = "Level";
  world().loadScene("LoadingScene");
}

void LevelSelectionScript::BackClicked() {
  click();
  world().loadScene("MainMenu");
}

void LevelSelectionScript::CarDecorationClicked() {
  click();
  world().loadScene("Garage");
}

void LevelSelectionScript::CancelClicked() { click(); }

platform::Sequence LevelSelectionScript::ShowRateDialog() {
  co_await platform::waitSeconds(0.5);
  // The dialog is resolved after the wait, so a missing one ends in a warning.
  if (platform::SceneObject* d = rateDialog.get())
    d->setActive(true);
  else
    platform::logWarning("LevelSelectionScript: no rate dialog to open");
}

void LevelSelectionScript::click() { MenuSupport::click(world(), buttonSound); }

LIMO_COMPONENT(LevelSelectionScript) {
  type.field("levels", &LevelSelectionScript::levels)
      .field("rateDialog", &LevelSelectionScript::rateDialog)
      .field("buttonSound", &LevelSelectionScript::buttonSound)
      .op("LevelClicked", &LevelSelectionScript::LevelClicked)
      .op("PlayClicked", &LevelSelectionScript::PlayClicked)
      .op("BackClicked", &LevelSelectionScript::BackClicked)
      .op("CarDecorationClicked", &LevelSelectionScript::CarDecorationClicked)
      .op("CancelClicked", &LevelSelectionScript::CancelClicked)
      .check([](const LevelSelectionScript& l) {
        // start takes every level button from this parent, so without it no lock or star would be
        // set.
        return l.levels ? std::string()
                        : std::string("field \"levels\" must name the parent of the level buttons");
      });
}

}  // namespace game::menus
