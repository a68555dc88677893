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
  if (Prefs::get(prefs, Keys::Sfx, 0) == 1) world().audio().setPaused(true);
  constexpr const char* kWho = "FreeModeScript";
  if (auto* car = state::storedChoice(cars, Prefs::get(prefs, Keys::SelectedCar, 0), "car", Keys::SelectedCar, kWho))
    car->setActive(true);
  if (platform::SceneObject* ui = gameUI.get()) ui->setActive(true);
  int layout = Prefs::get(prefs, Keys::Controls, 1);
  if (auto* c = state::storedChoice(controls, layout - 1, "control layout", Keys::Controls, kWho)) c->setActive(true);
}

LIMO_COMPONENT(FreeModeScript) {
  type.field("gameUI", &FreeModeScript::gameUI)
      .field("cars", &FreeModeScript::cars)
      .field("controls", &FreeModeScript::controls);
}

}  // namespace game::menus
