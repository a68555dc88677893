/*
 * Moves the selection from one category button to another and tells each button's object to hide
 * or show its grid by message, so it needs no knowledge of the component that answers.
 * selectedMenuItemButton is the only state, and it must name the button whose look is already the
 * selected one.
 */
#include "game/menus/GarageScript.h"

#include <string>

#include "game/menus/BackKeyOwner.h"
#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game::menus {

void GarageScript::update() {
  if (world().input().getButtonDown("Menu Back") && !BackKeyOwner::anyOpen(world())) BackClicked();
}

void GarageScript::MenuButtonClicked(platform::ObjectRef btn) {
  platform::SceneObject* o = btn.get();
  platform::ui::Button* next = o ? o->getComponent<platform::ui::Button>() : nullptr;
  if (!next) {
    platform::logWarning("GarageScript: MenuButtonClicked needs a category button");
    return;
  }
  platform::ui::Button* current = selectedMenuItemButton.get();
  if (next == current) return;
  if (current) {
    toggleLook(*current);
    // The message names are the operations DressupItem registers, unusual capitals included, so
    // both sides must change together.
    platform::sendMessage(current->object(), "HideSubItemsGrid");
  }
  toggleLook(*next);
  selectedMenuItemButton = next;
  platform::sendMessage(next->object(), "ShowSUbItemsGrid");
}

void GarageScript::BackClicked() {
  state::Constansts::SceneToLoad = "LevelSelection";
  world().loadScene("LoadingScene");
}

void GarageScript::toggleLook(platform::ui::Button& button) {
  // With A in the pressed slot and B in the disabled slot, one toggle shows A and leaves B
  // pressed, A disabled; the next shows B and restores the slots. Both are copied first because
  // the writes overwrite them.
  platform::SpriteRef pressed = button.pressedSprite;
  platform::SpriteRef disabled = button.disabledSprite;
  button.highlightedSprite = pressed;
  button.pressedSprite = disabled;
  button.disabledSprite = pressed;
  if (auto* image = button.getComponent<platform::ui::Image>()) image->sprite = pressed;
}

LIMO_COMPONENT(GarageScript) {
  type.field("selectedMenuItemButton", &GarageScript::selectedMenuItemButton)
      .op("MenuButtonClicked", &GarageScript::MenuButtonClicked)
      .op("BackClicked", &GarageScript::BackClicked)
      .check([](const GarageScript& g) {
        return g.selectedMenuItemButton
                   ? std::string()
                   : std::string(
                         "field \"selectedMenuItemButton\" must name the category selected at opening");
      });
}

}  // namespace game::menus
