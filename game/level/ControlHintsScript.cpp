/*
 * Works out every frame whether the on-screen controls apply, then switches three groups of
 * objects to match. onEnable() and update() share apply(), so the first frame and later changes
 * follow the same rules.
 */
#include "game/level/ControlHintsScript.h"

#include "game/state/Keys.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"

namespace game::level {

namespace {
void show(const platform::ObjectRef& ref, bool on) {
  // An unset reference is skipped, and setActive is called only on a real change, as this runs
  // every frame.
  if (platform::SceneObject* o = ref.get(); o && o->activeSelf() != on) o->setActive(on);
}
}  // namespace

bool ControlHintsScript::onScreenControls(platform::World& world) {
  return world.input().touchScreen() || world.settings().hasKey(state::Keys::Controls);
}

// At once when the interface shows, so that no frame shows the controls a desk does not use.
void ControlHintsScript::onEnable() { apply(); }

void ControlHintsScript::update() { apply(); }

void ControlHintsScript::apply() {
  // Asked only until the answer is yes; choosing a layout during play therefore takes effect on
  // the next update.
  if (!onScreen_) onScreen_ = onScreenControls(world());
  for (const platform::ObjectRef& c : touchControls) show(c, onScreen_);
  show(keyHints, !onScreen_);
  // Not latched, so these hints follow a gamepad being plugged in or pulled out.
  show(padHints, !onScreen_ && world().input().gamepadConnected());
}

LIMO_COMPONENT(ControlHintsScript) {
  type.field("touchControls", &ControlHintsScript::touchControls)
      .field("keyHints", &ControlHintsScript::keyHints)
      .field("padHints", &ControlHintsScript::padHints);
}

}  // namespace game::level
