/*
 * Lets one background-music object live across scene loads: a waking copy removes itself when
 * another object with its tag is found, and otherwise marks itself to survive.
 */
#include "game/menus/MenuMusic.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::menus {

void MenuMusic::awake() {
  for (platform::SceneObject* other : world().findAllWithTag(object().tag())) {
    // An object already being destroyed does not count as a rival.
    if (other == &object() || other->destroyPending()) continue;
    platform::logInfo("MenuMusic: \"{}\" already plays; the copy in this scene goes", other->name());
    object().setActive(false);
    world().destroy(object());
    return;
  }
  object().setSurvivesLoads(true);
}

LIMO_COMPONENT(MenuMusic) {}

}  // namespace game::menus
