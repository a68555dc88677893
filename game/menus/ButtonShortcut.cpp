#include "game/menus/ButtonShortcut.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace game::menus {

void ButtonShortcut::update() {
  if (action.empty() || !world().input().getButtonDown(action)) return;
  platform::ui::UiSystem& ui = world().ui();
  // Only a button the player could tap: the widget on top at its centre is it or its own part.
  platform::SceneObject* top = ui.widgetAt(ui.screenRect(object()).center());
  for (platform::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
    if (&t->object() == &object()) {
      ui.click(object());
      return;
    }
}

LIMO_COMPONENT(ButtonShortcut) { type.field("action", &ButtonShortcut::action); }

}  // namespace game::menus
