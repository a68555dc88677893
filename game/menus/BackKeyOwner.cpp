/*
 * Closes its own screen on the back action, with a click sound. The check sits in lateUpdate() so
 * that anyOpen() still finds this component during the frame's updates.
 */
#include "game/menus/BackKeyOwner.h"

#include "game/menus/BindingsPanel.h"
#include "game/menus/MenuSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game::menus {

bool BackKeyOwner::anyOpen(platform::World& world) { return world.findComponent<BackKeyOwner>() != nullptr; }

void BackKeyOwner::lateUpdate() {
  // busy() stays true in the frame where Escape cancels a wait, so one press cannot also close the
  // screen.
  if (world().input().getButtonDown("Menu Back") && !BindingsPanel::busy(world())) Close();
}

void BackKeyOwner::Close() {
  MenuSupport::click(world(), buttonSound);
  object().setActive(false);
}

LIMO_COMPONENT(BackKeyOwner) {
  type.field("buttonSound", &BackKeyOwner::buttonSound).op("Close", &BackKeyOwner::Close);
}

}  // namespace game::menus
