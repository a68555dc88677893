/*
 * Sets up the free-mode scene in one pass during awake, from the stored sound, car and layout
 * choices; each object that cannot be found is skipped and the rest still appear.
 */
#include "game/menus/FreeModeScript.h"

#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::menus {

namespace Keys = state::Keys;
namespace Prefs = state::Prefs;

void FreeModeScript::awake() {
  platform::settings::Settings& prefs = world().settings();
  // The key holds 1 for off, so a missing one, read as 0, leaves the sound on.
  if (Prefs::get(prefs, Keys::Sfx, 0) == 1) world().audio().setPaused(true);
  constexpr const char* kWho = "FreeModeScript";
  if (auto* car = state::storedCar(prefs, cars, kWho)) car->setActive(true);
  if (platform::SceneObject* ui = gameUI.get()) ui->setActive(true);
  if (auto* c = state::storedLayout(prefs, controls, kWho)) c->setActive(true);
}

LIMO_COMPONENT(FreeModeScript) {
  type.field("gameUI", &FreeModeScript::gameUI)
      .field("cars", &FreeModeScript::cars)
      .field("controls", &FreeModeScript::controls);
}

}  // namespace game::menus
